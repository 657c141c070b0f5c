// The shipped sample lists load whole, hold only entries the grammar can use as they are, and
// make sentences whose every word Debian's Bulgarian dictionary knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/sentence.h"
#include "runtime/random.h"
#include "support/test_support.h"

namespace {

class sample_lists : public testing::TestWithParam<const char*> {};

TEST_P(sample_lists, every_entry_is_whole_and_clean) {
  const std::filesystem::path File = std::filesystem::path(RIMOVAR_DATA_DIR) / GetParam();
  std::ifstream Stream(File, std::ios::binary);
  const std::string Bytes{std::istreambuf_iterator<char>(Stream), {}};
  for (std::size_t At = Bytes.find('\n'); At != std::string::npos; At = Bytes.find('\n', At + 1))
    ASSERT_TRUE(At > 0 && Bytes[At - 1] == '\r') << "LF without CR at byte " << At;
  EXPECT_NO_THROW(Utf8(Bytes)) << "not Windows-1251";

  // Read as the Windows-1251 list it is, byte for byte, never taken for UTF-8.
  std::vector<std::string> Lines;
  for (std::size_t Start = 0; Start < Bytes.size();) {
    const std::size_t End = std::min(Bytes.find("\r\n", Start), Bytes.size());
    const std::string Line = Bytes.substr(Start, End - Start);
    if (!Line.empty() && Line.front() != ';') Lines.push_back(Line);
    Start = End + 2;
  }
  TWordList List;
  LoadWordList(File.string(), List);
  EXPECT_EQ(EntriesOf(List), Lines);
  EXPECT_GT(List.Count, 0);
  EXPECT_LT(List.Count, TWordList::Capacity);
  for (const std::string& Entry : EntriesOf(List)) {
    EXPECT_LT(Entry.size(), TPhrase::Capacity) << Utf8(Entry) << " may have been cut";
    EXPECT_EQ(Entry.find_first_of("\r\n\x1A"), std::string::npos) << Utf8(Entry);
    EXPECT_NE(Entry.front(), ' ') << Utf8(Entry);
    EXPECT_NE(Entry.back(), ' ') << Utf8(Entry);
  }
}

INSTANTIATE_TEST_SUITE_P(sample_lists, sample_lists,
                         testing::Values("opred.txt", "skaz.txt", "sasht.txt", "dopul.txt"),
                         [](const auto& Info) {
                           std::string Name = Info.param;
                           return Name.substr(0, Name.find('.'));
                         });

// The distinct words of the text that hunspell's Bulgarian dictionary does not know, sorted,
// one a line.
#ifdef _WIN32
// The judge is Debian's hunspell-bg, which a Windows build has no way to start.
#define SKIP_WITHOUT_JUDGE() \
  GTEST_SKIP() << "hunspell with Debian's Bulgarian dictionary is Linux's"
std::string UnknownWords(const std::string&) { return {}; }
#else
#define SKIP_WITHOUT_JUDGE() static_cast<void>(0)
std::string UnknownWords(const std::string& Utf8Text) {
  WriteFile("words.txt", Utf8Text);
  // The dictionary's own encoding is UTF-8; naming the input's keeps the locale out of it.
  const std::unique_ptr<FILE, int (*)(FILE*)> Judge(
      ::popen("hunspell -d bg_BG -i UTF-8 -l < words.txt 2>&1", "r"), ::pclose);
  if (!Judge) return "hunspell could not be started";
  std::string Output;
  std::array<char, 4096> Chunk;
  for (std::size_t Read; (Read = std::fread(Chunk.data(), 1, Chunk.size(), Judge.get())) > 0;)
    Output.append(Chunk.data(), Read);
  std::set<std::string> Words;
  for (std::size_t From = 0, End; From < Output.size(); From = End + 1) {
    End = std::min(Output.find('\n', From), Output.size());
    Words.insert(Output.substr(From, End - From));
  }
  std::string Unknown;
  for (const std::string& Word : Words) Unknown += Word + "\n";
  return Unknown;
}
#endif

TEST(sample_lists_dictionary, the_judge_rejects_forms_the_grammar_must_not_make) {
  SKIP_WITHOUT_JUDGE();
  TScratchFolder Folder;
  EXPECT_EQ(UnknownWords("синята сината морският морскиият белият бялият\n"),
            "бялият\nморскиият\nсината\n");
}

// Every adjective in all four forms, and a few thousand seeded sentences for the capitals,
// the predicates, the nouns and the complements as they come together.
TEST(sample_lists_dictionary, every_word_form_of_their_sentences_is_known) {
  SKIP_WITHOUT_JUDGE();
  TScratchFolder Folder;
  const std::filesystem::path Data(RIMOVAR_DATA_DIR);
  LoadWordList((Data / "opred.txt").string(), AdjectiveList);
  LoadWordList((Data / "skaz.txt").string(), PredicateList);
  LoadWordList((Data / "sasht.txt").string(), NounList);
  LoadWordList((Data / "dopul.txt").string(), ComplementList);
  std::string Text;
  for (std::int32_t Index = 0; Index < AdjectiveList.Count; ++Index) {
    for (const auto& [Gender, Article] : {std::pair{gdFeminine, arShort},
                                          {gdNeuter, arShort},
                                          {gdMasculine, arShort},
                                          {gdMasculine, arFull}}) {
      TScriptedDraws Draws({Index});
      Text += Utf8(InflectAdjective(Gender, Article).View()) + "\n";
    }
  }
  SetRandSeed(20240601);
  for (int Made = 0; Made < 3000; ++Made) Text += Utf8(MakeSentence()) + "\n";
  // The seed must leave no entry out, or its words would go unjudged.
  for (const std::string& Entry : EntriesOf(PredicateList))
    EXPECT_NE(Text.find(" " + Utf8(Entry) + " "), std::string::npos) << Utf8(Entry);
  for (const std::string& Entry : EntriesOf(NounList))
    EXPECT_NE(Text.find(" " + Utf8(Entry)), std::string::npos) << Utf8(Entry);
  for (const std::string& Entry : EntriesOf(ComplementList))
    EXPECT_NE(Text.find(" " + Utf8(Entry) + "."), std::string::npos) << Utf8(Entry);
  EXPECT_EQ(UnknownWords(Text), "");
}

}  // namespace
