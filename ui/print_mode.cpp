// Print mode: sentences written to standard output, with no window.
#include "print_mode.h"

#include <string_view>
#include <vector>

#include "command_line.h"
#include "core/commands.h"
#include "form/memo_lines.h"
#include "runtime/random.h"
#include "runtime/standard_stream.h"

namespace {

// Writes a line as the terminal gets it at Out, which has ShownUtf8Room(Line.size()) bytes of
// room, and returns the end. UTF-8 as the window shows it; a terminal of another charset would
// take a writer of its own here.
using TLineWriter = char* (*)(std::string_view Line, char* Out);

// The sentences as the terminal gets them: gathered into large writes, for a million lines.
class TTerminalLines final : public TSentenceSink {
 public:
  // Raised by Append when a write fails, with the system's code of the error.
  struct TWriteFailure {
    int SystemError;
  };

  explicit TTerminalLines(TLineWriter Writer = AppendShownUtf8) : Writer(Writer) {}

  void Append(std::string_view Line) override {
    const std::size_t Room = ShownUtf8Room(Line.size()) + 1;  // and the line end
    if (Room > Buffer.size() - Used) {
      Flush();
      if (Room > Buffer.size()) Buffer.resize(Room);
    }
    char* const Start = Buffer.data() + Used;
    char* End = Writer(Line, Start);
    *End++ = '\n';
    Used += static_cast<std::size_t>(End - Start);
  }
  void Clear() override {}

  void Flush() {
    const int Error = WriteStandard(TStandardStream::Output, {Buffer.data(), Used});
    Used = 0;
    if (Error != 0) throw TWriteFailure{Error};
  }

 private:
  static constexpr std::size_t BatchSize = 64 * 1024;
  TLineWriter Writer;
  std::vector<char> Buffer = std::vector<char>(BatchSize);
  std::size_t Used = 0;
};

}  // namespace

int PrintSentences(int Count, std::optional<std::uint64_t> Seed, TLanguage Language) {
  // A reader that goes away, as head does, fails the write instead of killing the program: the
  // program then ends quietly.
  KeepWritingWhenTheReaderLeaves();
  TTerminalLines Lines;
  // Not the clock, whose millisecond would give runs started together the same sentences.
  TReseed Reseed = RandomizeFromSystem;
  if (Seed) Reseed = [Value = *Seed] { SetRandSeed(Value); };
  try {
    GenerateSentences(Count, Lines, Reseed);
    Lines.Flush();
  } catch (const TTerminalLines::TWriteFailure& Failure) {
    if (ReaderWentAway(Failure.SystemError)) return 0;
    WriteAll(TStandardStream::Error, WriteErrorWords(Language, Failure.SystemError));
    return 1;
  } catch (...) {
    WriteAll(TStandardStream::Error, ErrorWordsForTerminal(std::current_exception()));
    return 1;
  }
  return 0;
}
