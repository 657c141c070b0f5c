// Makes sentences over lists built from arbitrary bytes and checks their shape and capital.
#include <iconv.h>

#include <array>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

#include "core/sentence.h"
#include "core/word_list.h"
#include "runtime/random.h"

namespace {

constexpr std::size_t LongestSentence = 3 * TPhrase::Capacity + 3;
constexpr std::size_t ShortestSentence = 6;  // two letters of ending, three spaces, full stop
constexpr int MostSentences = 8;

void Check(bool Holds, const char* What) {
  if (Holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", What);
  std::abort();
}

// One byte through iconv, or -1 where the other side has no such character.
long ConvertOne(iconv_t Converter, const void* In, std::size_t InSize, void* Out,
                std::size_t OutSize) {
  char* InPtr = static_cast<char*>(const_cast<void*>(In));
  char* OutPtr = static_cast<char*>(Out);
  std::size_t InLeft = InSize, OutLeft = OutSize;
  iconv(Converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1))
    return -1;
  return static_cast<long>(OutSize - OutLeft);
}

// The capital of every Windows-1251 byte by the C library's own case mapping: a byte maps to
// another one only where it is a lower-case letter whose capital the code page holds.
std::array<unsigned char, 256> CapitalTable() {
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::abort();
  iconv_t ToWide = iconv_open("WCHAR_T", "WINDOWS-1251");
  iconv_t FromWide = iconv_open("WINDOWS-1251", "WCHAR_T");
  if (ToWide == reinterpret_cast<iconv_t>(-1) || FromWide == reinterpret_cast<iconv_t>(-1))
    std::abort();
  std::array<unsigned char, 256> Table{};
  for (int Byte = 0; Byte < 256; ++Byte) {
    Table[Byte] = static_cast<unsigned char>(Byte);
    const char In = static_cast<char>(Byte);
    wchar_t Wide = 0;
    if (ConvertOne(ToWide, &In, 1, &Wide, sizeof Wide) != sizeof Wide) continue;
    const wchar_t Upper = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(Wide)));
    char Out = 0;
    if (Upper != Wide && ConvertOne(FromWide, &Upper, sizeof Upper, &Out, 1) == 1)
      Table[Byte] = static_cast<unsigned char>(Out);
  }
  iconv_close(ToWide);
  iconv_close(FromWide);
  return Table;
}

const std::array<unsigned char, 256>& Capitals() {
  static const std::array<unsigned char, 256> Table = CapitalTable();
  return Table;
}

void CheckCapital(std::string_view Plain, std::string_view Capitalized) {
  Check(Plain.size() == Capitalized.size(), "capital keeps the length");
  if (Plain.empty()) return;
  const auto First = static_cast<unsigned char>(Plain.front());
  Check(static_cast<unsigned char>(Capitalized.front()) == Capitals()[First],
        "first byte as the code page capitalises it");
  Check(Plain.substr(1) == Capitalized.substr(1), "only the first byte changes");
}

// Lists separated by a 0x00 byte, entries inside a list by LF; what is missing stays empty.
void FillLists(std::string_view Bytes) {
  TWordList* const Lists[] = {&AdjectiveList, &PredicateList, &NounList, &ComplementList};
  for (TWordList* List : Lists) {
    const std::string_view Part = Bytes.substr(0, Bytes.find('\0'));
    Bytes.remove_prefix(Part.size() < Bytes.size() ? Part.size() + 1 : Bytes.size());
    List->Count = 0;
    if (Part.empty()) continue;
    std::string_view Rest = Part;
    while (List->Count < TWordList::Capacity) {
      const std::size_t End = Rest.find('\n');
      List->Entries[List->Count++].Assign(Rest.substr(0, End));
      if (End == std::string_view::npos) break;
      Rest.remove_prefix(End + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);

  std::string Text(Bytes);
  CapitalizeFirst(Text);
  CheckCapital(Bytes, Text);

  if (Size < 9) return 0;
  const int Sentences = 1 + Data[0] % MostSentences;
  std::uint64_t Seed = 0;
  std::memcpy(&Seed, Data + 1, sizeof Seed);
  FillLists(Bytes.substr(9));

  for (int Made = 0; Made < Sentences; ++Made) {
    SetRandSeed(Seed + static_cast<std::uint64_t>(Made));
    const std::string Sentence = MakeSentence();
    Check(!Sentence.empty() && Sentence.back() == '.', "ends in a full stop");
    Check(Sentence.size() <= LongestSentence, "at most 153 bytes");
    Check(Sentence.size() >= ShortestSentence, "at least 6 bytes");

    // The same draws once more give the parts the sentence was joined from.
    SetRandSeed(Seed + static_cast<std::uint64_t>(Made));
    const TPhrase Subject = MakeSubjectPhrase();
    const TPhrase Predicate = PickEntry(PredicateList);
    const TPhrase Object = MakeObjectPhrase();
    Check(Subject.Size() >= 3, "subject holds an ending and a space");
    std::string Plain(Subject.View());
    Plain.append(" ").append(Predicate.View()).append(" ").append(Object.View()).append(".");
    CheckCapital(Plain, Sentence);
  }
  return 0;
}
