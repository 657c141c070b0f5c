// Loader and generator speed, each beside a baseline measured in the same run: a plain reader of
// the same list, or `wc -l` over the same huge file, for the loader; copying the same bytes for
// the generator.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/empty_list.h"
#include "core/sentence.h"
#include "core/word_list.h"
#include "runtime/file_descriptor.h"
#include "runtime/random.h"
#include "runtime/text_file.h"
#include "runtime/utf8.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path Path = [] {
    std::string Template = (fs::temp_directory_path() / "rimovar-bench-XXXXXX").string();
    return fs::path(mkdtemp(Template.data()));
  }();
  return Path;
}

// 1000 entries of Windows-1251 letters, CR LF line ends, like a long real list.
fs::path ThousandEntryList(const char* Name, const char* Stem) {
  const fs::path Path = Folder() / Name;
  std::ofstream Out(Path, std::ios::binary);
  for (int Index = 0; Index < 1000; ++Index) Out << Stem << "\xE0\xE1\xE2" << Index << "\r\n";
  return Path;
}

void LoadThousandLists() {
  LoadWordList(ThousandEntryList("opred.txt", "\xED\xEE\xE2").string(), AdjectiveList);
  LoadWordList(ThousandEntryList("skaz.txt", "\xE2\xE8\xE6\xE4\xE0").string(), PredicateList);
  LoadWordList(ThousandEntryList("sasht.txt", "\xE3\xF0\xE0\xE4").string(), NounList);
  LoadWordList(ThousandEntryList("dopul.txt", "\xE2 \xE3\xEE\xF0\xE0").string(), ComplementList);
}

// One line of 1 GiB: the loader must read it whole yet keep only 50 bytes of it.
const fs::path& GiBLine() {
  static const fs::path Path = [] {
    const fs::path File = Folder() / "gib.txt";
    std::ofstream Out(File, std::ios::binary);
    const std::string Chunk(1 << 20, 'x');
    for (int Mebibyte = 0; Mebibyte < 1024; ++Mebibyte) Out.write(Chunk.data(), Chunk.size());
    return File;
  }();
  return Path;
}

long PeakResidentKiB() {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  while (std::getline(Status, Line))
    if (Line.rfind("VmHWM:", 0) == 0) return std::stol(Line.substr(6));
  return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs the program to its end; the benchmarks that call it take the wall time.
void RunAndWait(std::vector<std::string> Arguments) {
  std::vector<char*> Argv;
  for (std::string& Argument : Arguments) Argv.push_back(Argument.data());
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t Child = 0;
  posix_spawnp(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  int Status = 0;
  waitpid(Child, &Status, 0);
}

// The plainest reader of a list, the baseline of a load: the whole file read into a string, split
// into lines at CR (a UTF-8 list at LF and CR too), comments and empty lines dropped, each entry's
// first 50 characters copied, those of a UTF-8 list through the program's conversion.
void PlainRead(const fs::path& File, bool Utf8, TWordList& List) {
  std::ifstream In(File, std::ios::binary | std::ios::ate);
  std::string Text(static_cast<std::size_t>(In.tellg()), '\0');
  In.seekg(0).read(Text.data(), static_cast<std::streamsize>(Text.size()));
  const auto LineEnd = [Utf8](char Byte) { return Byte == '\r' || (Utf8 && Byte == '\n'); };
  List.Count = 0;
  auto Start = Text.cbegin();
  while (Start < Text.cend() && List.Count < TWordList::Capacity) {
    const auto End = std::find_if(Start, Text.cend(), LineEnd);
    const std::string_view Line(&*Start, static_cast<std::size_t>(End - Start));
    if (!Line.empty() && Line.front() != ';') {
      std::string Converted;
      TUtf8Converter Converter;
      const auto Put = [&](char Character) { Converted += Character; };
      if (Utf8) {
        for (const char Byte : Line) Converter.Take(static_cast<unsigned char>(Byte), Put);
        Converter.Finish(Put);
      }
      List.Entries[List.Count++].Assign(Utf8 ? std::string_view(Converted) : Line);
    }
    if (End == Text.cend()) break;
    Start = End + 1;
    if (*End == '\r' && Start < Text.cend() && *Start == '\n') ++Start;
  }
}

// A load, or its plain twin, of one list over and over.
void BM_Load(benchmark::State& State, const fs::path& File, bool Plain, bool Utf8) {
  TWordList List;
  for (auto _ : State) {
    if (Plain)
      PlainRead(File, Utf8, List);
    else
      LoadWordList(File.string(), List);
    benchmark::DoNotOptimize(List.Count);
  }
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(fs::file_size(File)));
}

const fs::path SampleList = fs::path(RIMOVAR_DATA_DIR) / "opred.txt";

// The same 1000 entries as a UTF-8 editor saves them: LF line ends, two bytes a letter.
fs::path ThousandEntryUtf8List(const char* Name) {
  const fs::path Path = Folder() / Name;
  std::ofstream Out(Path, std::ios::binary);
  for (int Index = 0; Index < 1000; ++Index)
    Out << "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE" << Index << "\n";
  return Path;
}

void BM_LoadSample(benchmark::State& State) { BM_Load(State, SampleList, false, false); }
BENCHMARK(BM_LoadSample);
void BM_LoadSample_PlainReader(benchmark::State& State) { BM_Load(State, SampleList, true, false); }
BENCHMARK(BM_LoadSample_PlainReader);

void BM_LoadThousandEntries(benchmark::State& State) {
  BM_Load(State, ThousandEntryList("load.txt", "\xF1\xEB\xEE\xE2\xEE"), false, false);
}
BENCHMARK(BM_LoadThousandEntries);
void BM_LoadThousandEntries_PlainReader(benchmark::State& State) {
  BM_Load(State, ThousandEntryList("load.txt", "\xF1\xEB\xEE\xE2\xEE"), true, false);
}
BENCHMARK(BM_LoadThousandEntries_PlainReader);

void BM_LoadThousandUtf8Entries(benchmark::State& State) {
  BM_Load(State, ThousandEntryUtf8List("load_utf8.txt"), false, true);
}
BENCHMARK(BM_LoadThousandUtf8Entries);
void BM_LoadThousandUtf8Entries_PlainReader(benchmark::State& State) {
  BM_Load(State, ThousandEntryUtf8List("load_utf8.txt"), true, true);
}
BENCHMARK(BM_LoadThousandUtf8Entries_PlainReader);

// What one list costs a Generate: its load, and the stop when it holds no entry.
void BM_Shape(benchmark::State& State, const fs::path& File) {
  TWordList List;
  LoadWordList(File.string(), List);  // warms the page cache
  ResetPeakResident();
  const long Before = PeakResidentKiB();
  for (auto _ : State) {
    LoadWordList(File.string(), List);
    try {
      CheckListHasEntries(File.string(), List);
    } catch (const EEmptyList& Error) {
      const char* Message = Error.what();  // newer Benchmark wants a value it may change
      benchmark::DoNotOptimize(Message);
    }
    benchmark::DoNotOptimize(List.Count);
  }
  State.counters["extra_peak_KiB"] = static_cast<double>(PeakResidentKiB() - Before);
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(fs::file_size(File)));
}

void BM_LoadGiBLine(benchmark::State& State) { BM_Shape(State, GiBLine()); }
BENCHMARK(BM_LoadGiBLine)->Unit(benchmark::kMillisecond);

void BM_LoadGiBLine_WcBaseline(benchmark::State& State) {
  const fs::path& File = GiBLine();
  for (auto _ : State) RunAndWait({"wc", "-l", File.string()});
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(fs::file_size(File)));
}
BENCHMARK(BM_LoadGiBLine_WcBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeSentence(benchmark::State& State) {
  LoadThousandLists();
  SetRandSeed(1);
  std::int64_t Bytes = 0;
  for (auto _ : State) {
    const std::string Sentence = MakeSentence();
    Bytes += static_cast<std::int64_t>(Sentence.size());
    benchmark::DoNotOptimize(Sentence.data());
  }
  State.SetItemsProcessed(State.iterations());
  State.SetBytesProcessed(Bytes);
}
BENCHMARK(BM_MakeSentence);

// The floor for making a sentence: copying as many bytes as the average sentence has.
void BM_MakeSentence_CopyBaseline(benchmark::State& State) {
  LoadThousandLists();
  SetRandSeed(1);
  std::size_t Total = 0;
  for (int Made = 0; Made < 10000; ++Made) Total += MakeSentence().size();
  const std::string Source(Total / 10000, 'x');
  for (auto _ : State) {
    std::string Copy(Source);
    benchmark::DoNotOptimize(Copy.data());
  }
  State.SetItemsProcessed(State.iterations());
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Source.size()));
}
BENCHMARK(BM_MakeSentence_CopyBaseline);

class TDiscard final : public TSentenceSink {
 public:
  void Append(std::string_view Line) override { Bytes += Line.size(); }
  void Clear() override {}
  std::size_t Bytes = 0;
};

void BM_GenerateHundred(benchmark::State& State) {
  LoadThousandLists();
  const fs::path Previous = fs::current_path();
  fs::current_path(Folder());
  TDiscard Sink;
  for (auto _ : State) GenerateSentences(100, Sink);
  fs::current_path(Previous);
  State.SetItemsProcessed(State.iterations() * 100);
}
BENCHMARK(BM_GenerateHundred)->Unit(benchmark::kMicrosecond);

void BM_ShapeWc(benchmark::State& State, const fs::path& File) {
  for (auto _ : State) RunAndWait({"wc", "-l", File.string()});
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(fs::file_size(File)));
}

// The floor of a reader that reads the file twice, as one whose first letter comes last or never
// is: two reads through it in the loader's chunks, with not a byte looked at.
void BM_ShapeTwoReads(benchmark::State& State, const fs::path& File) {
  std::vector<char> Chunk(TTextFile::ChunkSize);
  for (auto _ : State) {
    const TFileDescriptor Descriptor(::open(File.c_str(), O_RDONLY | O_CLOEXEC));
    if (!Descriptor.IsOpen()) return State.SkipWithError("the list does not open");
    for (int Pass = 0; Pass < 2; ++Pass) {
      ::lseek(Descriptor.Get(), 0, SEEK_SET);
      while (::read(Descriptor.Get(), Chunk.data(), Chunk.size()) > 0) {
      }
    }
    benchmark::DoNotOptimize(Chunk.data());
  }
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(fs::file_size(File)));
}

// The best of the repetitions: on a shared machine the others are the same run slowed down.
double Fastest(const std::vector<double>& Times) {
  return Times.empty() ? 0 : *std::min_element(Times.begin(), Times.end());
}

// The lists of bench/list_shapes.sh, three benchmarks each, when it names their folder:
// the wall time of a Generate's load and of `wc -l` over the same file, warm in the page cache,
// and the floor of two reads.
void RegisterShapes() {
  const char* Shapes = std::getenv("RIMOVAR_LIST_SHAPES");
  if (!Shapes) return;
  std::vector<fs::path> Files;
  for (const fs::directory_entry& Entry : fs::directory_iterator(Shapes))
    Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  using TShapeBenchmark = void (*)(benchmark::State&, const fs::path&);
  const std::pair<std::string, TShapeBenchmark> Kinds[] = {
      {"Shape/", BM_Shape}, {"ShapeWc/", BM_ShapeWc}, {"ShapeTwoReads/", BM_ShapeTwoReads}};
  for (const fs::path& File : Files)
    for (const auto& [Prefix, Run] : Kinds)
      benchmark::RegisterBenchmark((Prefix + File.stem().string()).c_str(), Run, File)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->ComputeStatistics("min", Fastest);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterShapes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code Ignored;
  fs::remove_all(Folder(), Ignored);
}
