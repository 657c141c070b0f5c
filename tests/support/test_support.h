// What the tests share: Windows-1251 text, list files in a scratch folder, special files in
// place of a list, descriptors, and scripted draws.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"
#include "core/word_list.h"

// Tests are written in UTF-8; the core speaks Windows-1251.
std::string Cp1251(std::string_view Utf8Text);
std::string Utf8(std::string_view Cp1251Text);

// A list file's bytes: each line ended with CR LF.
std::string JoinCrLf(const std::vector<std::string>& Lines);

// Writes Bytes as the whole file; raises std::runtime_error when the file can't be written.
void WriteFile(const std::filesystem::path& Name, std::string_view Bytes);

// The four list files, in the order Generate reads them.
inline constexpr std::array<const char*, 4> ListFileNames{"opred.txt", "skaz.txt", "sasht.txt",
                                                          "dopul.txt"};

// The entries of the four list files, written in UTF-8.
struct TListTexts {
  std::vector<std::string> Adjectives;
  std::vector<std::string> Predicates;
  std::vector<std::string> Nouns;
  std::vector<std::string> Complements;
};

// A few entries each, a marked adjective and a feminine noun among them.
TListTexts SmallLists();

// Writes the four list files into the working folder, in Windows-1251 with CR LF line ends.
void WriteLists(const TListTexts& Lists);

// A fresh working folder for the lifetime of a test, removed afterwards.
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  std::filesystem::path Path;

 private:
  std::filesystem::path Previous;
};

// What can stand where a list file is expected without being one.
enum class TSpecialFile { Fifo, DevZeroBySymlink, Folder, SymlinkLoop };

// Puts a special file at Name in place of whatever was there; false when the system refused.
bool MakeSpecialFile(TSpecialFile Kind, const std::filesystem::path& Name);

// Why this system can't make a special file of Kind for a test (Windows has no FIFO in a folder
// nor a link that a user may make), or null where it can: the test then skips and says so.
const char* SpecialFileMissing(TSpecialFile Kind);

// The character the system's own converter makes of a Windows-1251 byte, in UTF-32, or U+FFFD
// where it has none: iconv on POSIX, MultiByteToWideChar on Windows.
char32_t SystemCp1251Character(char Byte);

// A writer on a FIFO who never writes, held open for as long as it lives. Descriptor is -1
// where the name can't be opened for writing, as a folder can't, and on Windows.
class TFifoWriter {
 public:
  explicit TFifoWriter(const std::filesystem::path& Name);
  ~TFifoWriter();
  TFifoWriter(const TFifoWriter&) = delete;
  TFifoWriter& operator=(const TFifoWriter&) = delete;
  int Descriptor;
};

// How many descriptors (on Windows, handles) the process holds open now.
int OpenDescriptorCount();

// Answers the draws from a list of values and records the bound of each draw.
class TScriptedDraws {
 public:
  explicit TScriptedDraws(std::vector<std::int32_t> Answers);
  ~TScriptedDraws();
  TScriptedDraws(const TScriptedDraws&) = delete;
  TScriptedDraws& operator=(const TScriptedDraws&) = delete;
  std::vector<std::int32_t> Ranges;

 private:
  std::vector<std::int32_t> Answers;
  std::size_t Next = 0;
};

// The commands' output as plain lines.
class TLines final : public TSentenceSink {
 public:
  void Append(std::string_view Line) override { Lines.emplace_back(Line); }
  void Clear() override { Lines.clear(); }
  std::vector<std::string> Lines;
};

std::vector<std::string> EntriesOf(const TWordList& List);
void SetList(TWordList& List, const std::vector<std::string>& Entries);
