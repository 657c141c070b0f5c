// The shared test helpers that every system has: encodings, list files, the scratch folder and
// the random source's script.
#include "support/test_support.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>
#include <utility>

#include "runtime/cp1251.h"
#include "runtime/random.h"

namespace {

// The code points of UTF-8 text; raises std::runtime_error on bytes that are no UTF-8.
std::u32string CodePoints(std::string_view Utf8Text) {
  std::u32string Points;
  for (std::size_t At = 0; At < Utf8Text.size();) {
    const auto Lead = static_cast<unsigned char>(Utf8Text[At]);
    // A lead below 0x80 is one byte, 110xxxxx two, 1110xxxx three and anything else four; leads
    // outside 0xC2 to 0xF4 are refused on the next line before the length is used.
    const std::size_t Length = Lead < 0x80 ? 1 : Lead >> 5 == 6 ? 2 : Lead >> 4 == 14 ? 3 : 4;
    if (Lead >= 0x80 && (Lead < 0xC2 || Lead > 0xF4)) throw std::runtime_error("no UTF-8");
    if (At + Length > Utf8Text.size()) throw std::runtime_error("cut UTF-8");
    // 0x7F >> Length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For D0 B6 that is 0xD0 & 0x1F = 0x10, then 0x10 << 6 | 0x36 = U+0436.
    char32_t Point = Length == 1 ? Lead : Lead & (0x7F >> Length);
    for (std::size_t Next = 1; Next < Length; ++Next) {
      const auto Byte = static_cast<unsigned char>(Utf8Text[At + Next]);
      // Each following byte must have the form 10xxxxxx.
      if (Byte >> 6 != 2) throw std::runtime_error("no UTF-8");
      Point = Point << 6 | (Byte & 0x3F);
    }
    Points += Point;
    At += Length;
  }
  return Points;
}

// Writes one to three bytes; every point from 0x800 up takes the three-byte form. For U+0436 that
// is 0xC0 | 0x10 = 0xD0, then 0x80 | 0x36 = 0xB6.
void PutUtf8(char32_t Point, std::string& Out) {
  if (Point < 0x80) {
    Out += static_cast<char>(Point);
  } else if (Point < 0x800) {
    Out += static_cast<char>(0xC0 | Point >> 6);
    Out += static_cast<char>(0x80 | (Point & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | Point >> 12);
    Out += static_cast<char>(0x80 | (Point >> 6 & 0x3F));
    Out += static_cast<char>(0x80 | (Point & 0x3F));
  }
}

// Each entry is converted to Windows-1251 before joining, so a list file holds code-page bytes
// with CR LF after every line, the last included.
std::string ListBytes(const std::vector<std::string>& Entries) {
  std::vector<std::string> Lines;
  for (const std::string& Entry : Entries) Lines.push_back(Cp1251(Entry));
  return JoinCrLf(Lines);
}

}  // namespace

// Through the program's table, which cp1251_test holds against the system's own converter. A
// character the code page lacks raises, as the system's converters refuse it.
std::string Cp1251(std::string_view Utf8Text) {
  std::string Bytes;
  for (const char32_t Point : CodePoints(Utf8Text)) {
    if (Point < 0x80) {
      Bytes += static_cast<char>(Point);
      continue;
    }
    // Bytes 0x80 to 0xFF map by position in the table: a point found at index i becomes byte 0x80
    // + i. U+FFFD is refused whether or not the table holds it.
    const auto* Found = std::find(Cp1251UpperHalf.begin(), Cp1251UpperHalf.end(), Point);
    if (Point == U'\uFFFD' || Found == Cp1251UpperHalf.end())
      throw std::runtime_error("no Windows-1251 character");
    Bytes += static_cast<char>(0x80 + (Found - Cp1251UpperHalf.begin()));
  }
  return Bytes;
}

std::string Utf8(std::string_view Cp1251Text) {
  std::string Text;
  for (const char Byte : Cp1251Text) PutUtf8(Cp1251Character(Byte), Text);
  return Text;
}

std::string JoinCrLf(const std::vector<std::string>& Lines) {
  std::string Bytes;
  for (const std::string& Line : Lines) Bytes += Line + "\r\n";
  return Bytes;
}

void WriteFile(const std::filesystem::path& Name, std::string_view Bytes) {
  std::ofstream Stream(Name, std::ios::binary | std::ios::trunc);
  Stream.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // A failed open leaves the stream failed as well, so this one check covers both the open and the
  // write.
  if (!Stream.flush()) throw std::runtime_error("cannot write " + Name.string());
}

TListTexts SmallLists() { return {{"нов", "добър."}, {"вижда"}, {"град", "книга"}, {"в гората"}}; }

void WriteLists(const TListTexts& Lists) {
  // Same order as ListFileNames, so the adjectives go to the first name and the complements to the
  // last.
  const std::vector<std::string>* const Entries[] = {&Lists.Adjectives, &Lists.Predicates,
                                                     &Lists.Nouns, &Lists.Complements};
  for (std::size_t Index = 0; Index < ListFileNames.size(); ++Index)
    WriteFile(ListFileNames[Index], ListBytes(*Entries[Index]));
}

TScratchFolder::TScratchFolder() : Previous(std::filesystem::current_path()) {
  // A name no other test takes: create_directory fails on one that is there already.
  std::random_device Seed;
  std::mt19937_64 Names(Seed());
  // Up to 100 random names are tried; Path stays empty until create_directory makes a new folder.
  for (int Try = 0; Path.empty(); ++Try) {
    if (Try == 100) throw std::runtime_error("no scratch folder");
    const std::filesystem::path Candidate =
        std::filesystem::temp_directory_path() / ("rimovar-test." + std::to_string(Names()));
    if (std::filesystem::create_directory(Candidate)) Path = Candidate;
  }
  // Relative names the tests use, such as the list files, now land in the fresh folder.
  std::filesystem::current_path(Path);
}

TScratchFolder::~TScratchFolder() {
  // Leaves the folder before removing it. Owner rights come back first so a test that took them
  // away doesn't stop remove_all, and errors are swallowed because a destructor that throws ends
  // the program.
  std::filesystem::current_path(Previous);
  std::error_code Ignored;
  std::filesystem::permissions(Path, std::filesystem::perms::owner_all, Ignored);
  std::filesystem::remove_all(Path, Ignored);
}

TScriptedDraws::TScriptedDraws(std::vector<std::int32_t> Answers) : Answers(std::move(Answers)) {
  // The script captures this, which is why copying is deleted; the destructor puts back an empty
  // script so no draw reaches a dead object.
  SetRandomScript([this](std::int32_t Range) {
    Ranges.push_back(Range);
    // this-> names the member, since in the constructor the bare name is the moved-from parameter.
    // Once the answers run out every draw gets 0, and each bound is still recorded in Ranges.
    return Next < this->Answers.size() ? this->Answers[Next++] : 0;
  });
}

TScriptedDraws::~TScriptedDraws() { SetRandomScript({}); }

std::vector<std::string> EntriesOf(const TWordList& List) {
  std::vector<std::string> Entries;
  // Copies the first Count entries only.
  for (std::int32_t Index = 0; Index < List.Count; ++Index)
    Entries.emplace_back(List.Entries[Index].View());
  return Entries;
}

void SetList(TWordList& List, const std::vector<std::string>& Entries) {
  // Entries past the new Count keep their old contents; only Count marks where the list ends.
  List.Count = 0;
  for (const std::string& Entry : Entries) List.Entries[List.Count++].Assign(Entry);
}
