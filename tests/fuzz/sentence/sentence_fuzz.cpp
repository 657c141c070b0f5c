// Makes sentences over lists built from arbitrary bytes and holds each against the grammar
// rebuilt from the lists and the recorded draws alone.
#include <iconv.h>

#include <algorithm>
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
#include <vector>

#include "core/sentence.h"
#include "core/word_list.h"
#include "runtime/random.h"

namespace {

constexpr std::size_t PhraseLength = 50;  // every entry and phrase is cut to this many bytes
constexpr std::size_t LongestSentence = 3 * PhraseLength + 3;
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

// The entries of the four lists as the oracle keeps them, apart from the program's own lists.
struct TEntries {
  std::vector<std::string> Adjectives, Predicates, Nouns, Complements;
};

// Lists separated by a 0x00 byte, entries inside a list by LF; what is missing stays empty.
TEntries FillLists(std::string_view Bytes) {
  TEntries Entries;
  TWordList* const Lists[] = {&AdjectiveList, &PredicateList, &NounList, &ComplementList};
  std::vector<std::string>* const Kept[] = {&Entries.Adjectives, &Entries.Predicates,
                                            &Entries.Nouns, &Entries.Complements};
  for (std::size_t Index = 0; Index < 4; ++Index) {
    const std::string_view Part = Bytes.substr(0, Bytes.find('\0'));
    Bytes.remove_prefix(Part.size() < Bytes.size() ? Part.size() + 1 : Bytes.size());
    TWordList& List = *Lists[Index];
    List.Count = 0;
    if (Part.empty()) continue;
    std::string_view Rest = Part;
    while (List.Count < TWordList::Capacity) {
      const std::size_t End = Rest.find('\n');
      const std::string_view Entry = Rest.substr(0, End);
      List.Entries[List.Count++].Assign(Entry);
      Kept[Index]->emplace_back(Entry.substr(0, PhraseLength));
      if (End == std::string_view::npos) break;
      Rest.remove_prefix(End + 1);
    }
  }
  return Entries;
}

struct TDraw {
  std::int32_t Range;
  std::int32_t Answer;
};

// Answers every draw from a generator of the fuzzer's own, seeded by the input, and records it.
class TRecordedDraws {
 public:
  explicit TRecordedDraws(std::uint64_t Seed) : State(Seed) {
    SetRandomScript([this](std::int32_t Range) {
      const std::int32_t Answer =
          Range > 0 ? static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(Range)) : 0;
      Draws.push_back({Range, Answer});
      return Answer;
    });
  }
  ~TRecordedDraws() { SetRandomScript({}); }
  TRecordedDraws(const TRecordedDraws&) = delete;
  TRecordedDraws& operator=(const TRecordedDraws&) = delete;
  std::vector<TDraw> Draws;

 private:
  std::uint64_t Next() {  // SplitMix64
    std::uint64_t Mixed = State += 0x9E3779B97F4A7C15ULL;
    Mixed = (Mixed ^ (Mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    Mixed = (Mixed ^ (Mixed >> 27)) * 0x94D049BB133111EBULL;
    return Mixed ^ (Mixed >> 31);
  }
  std::uint64_t State;
};

// What the draws of one sentence named, read in their fixed order: subject noun, its adjective,
// predicate, the bound-5 draw, then a complement or the object's noun and adjective.
struct TDrawnParts {
  std::string_view SubjectNoun, SubjectAdjective, Predicate;
  bool ObjectIsComplement = false;
  std::string_view Complement, ObjectNoun, ObjectAdjective;
};

class TDrawReader {
 public:
  explicit TDrawReader(const std::vector<TDraw>& Draws) : Draws(Draws) {}
  std::int32_t Number(std::int32_t Range, const char* What) {
    Check(Next < Draws.size() && Draws[Next].Range == Range, What);
    return Draws[Next++].Answer;
  }
  std::string_view Entry(const std::vector<std::string>& List, const char* What) {
    const std::int32_t Index = Number(static_cast<std::int32_t>(List.size()), What);
    return List.empty() ? std::string_view() : std::string_view(List[Index]);
  }
  bool AllTaken() const { return Next == Draws.size(); }

 private:
  const std::vector<TDraw>& Draws;
  std::size_t Next = 0;
};

TDrawnParts ReadDraws(const std::vector<TDraw>& Draws, const TEntries& Entries) {
  TDrawReader Reader(Draws);
  TDrawnParts Parts;
  Parts.SubjectNoun = Reader.Entry(Entries.Nouns, "first draw: the subject's noun");
  Parts.SubjectAdjective = Reader.Entry(Entries.Adjectives, "second draw: its adjective");
  Parts.Predicate = Reader.Entry(Entries.Predicates, "third draw: the predicate");
  Parts.ObjectIsComplement = Reader.Number(5, "fourth draw: bound 5 for the object") == 1;
  if (Parts.ObjectIsComplement) {
    Parts.Complement = Reader.Entry(Entries.Complements, "fifth draw: the complement");
  } else {
    Parts.ObjectNoun = Reader.Entry(Entries.Nouns, "fifth draw: the object's noun");
    Parts.ObjectAdjective = Reader.Entry(Entries.Adjectives, "sixth draw: its adjective");
  }
  Check(Reader.AllTaken(), "no draw beyond the sentence's parts");
  return Parts;
}

// The grammar written down afresh from its rules, in Windows-1251 bytes.
std::string Stem(std::string_view Adjective) {
  std::string Stem(Adjective);
  if (!Stem.empty() && Stem.back() == '.') {
    Stem.pop_back();
    if (Stem.size() >= 2) Stem.erase(Stem.size() - 2, 1);
  }
  return Stem;
}

std::string_view Ending(std::string_view Noun, bool InSubject) {
  const char Last = Noun.empty() ? '\0' : Noun.back();
  if (Last == '\xE0') return "\xE0\xF2\xE0";       // а: ата
  if (Last == '\xE5') return "\xEE\xF2\xEE";       // е: ото
  return InSubject ? "\xE8\xFF\xF2" : "\xE8\xFF";  // ият, ия
}

// Reads one phrase of the sentence piece by piece; the phrase is cut at 50 bytes, so each
// piece keeps only what is left of them.
class TPhraseReader {
 public:
  TPhraseReader(std::string_view Sentence, std::size_t At) : Sentence(Sentence), At(At) {}
  void Expect(std::string_view Piece, const char* What) {
    const std::size_t Taken = std::min(Piece.size(), PhraseLength - Used);
    Check(Sentence.substr(At + Used, Taken) == Piece.substr(0, Taken), What);
    Used += Taken;
  }
  std::size_t End() const { return At + Used; }

 private:
  std::string_view Sentence;
  std::size_t At;
  std::size_t Used = 0;
};

// The phrase of an adjective and its noun, from the byte At onwards; gives where it ends.
std::size_t CheckNounPhrase(std::string_view Sentence, std::size_t At, std::string_view Adjective,
                            std::string_view Noun, bool InSubject) {
  TPhraseReader Phrase(Sentence, At);
  Phrase.Expect(Stem(Adjective), "the stem follows the marker rule");
  Phrase.Expect(Ending(Noun, InSubject), "the article ending agrees with the noun's last byte");
  Phrase.Expect(" ", "one space between adjective and noun");
  Phrase.Expect(Noun, "the noun verbatim");
  return Phrase.End();
}

// Splits the sentence where the drawn parts must lie and holds each part against the rules.
void CheckSentence(std::string_view Sentence, const TDrawnParts& Parts) {
  // The first byte is the subject adjective's, capitalised; the rest is read as it was.
  const char Plain =
      (Stem(Parts.SubjectAdjective) + std::string(Ending(Parts.SubjectNoun, true))).front();
  Check(
      static_cast<unsigned char>(Sentence.front()) == Capitals()[static_cast<unsigned char>(Plain)],
      "the capital rule on the first byte");
  std::string Body(Sentence);
  Body.front() = Plain;

  std::size_t At = CheckNounPhrase(Body, 0, Parts.SubjectAdjective, Parts.SubjectNoun, true);
  Check(At < Body.size() && Body[At] == ' ', "the subject ends at its cut, then one space");
  ++At;
  Check(Body.substr(At, Parts.Predicate.size()) == Parts.Predicate, "the predicate verbatim");
  At += Parts.Predicate.size();
  Check(At < Body.size() && Body[At] == ' ', "one space after the predicate");
  ++At;
  if (Parts.ObjectIsComplement) {
    Check(Body.substr(At, Parts.Complement.size()) == Parts.Complement, "the complement verbatim");
    At += Parts.Complement.size();
  } else {
    At = CheckNounPhrase(Body, At, Parts.ObjectAdjective, Parts.ObjectNoun, false);
  }
  Check(Body.size() == At + 1 && Body.back() == '.', "the full stop right after the object");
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
  const TEntries Entries = FillLists(Bytes.substr(9));

  TRecordedDraws Draws(Seed);
  for (int Made = 0; Made < Sentences; ++Made) {
    Draws.Draws.clear();
    const std::string Sentence = MakeSentence();
    Check(Sentence.size() <= LongestSentence, "at most 153 bytes");
    Check(Sentence.size() >= ShortestSentence, "at least 6 bytes");
    CheckSentence(Sentence, ReadDraws(Draws.Draws, Entries));
  }
  return 0;
}
