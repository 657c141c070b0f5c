// Generate and Clear over the four list files in a scratch working folder.
#include "core/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/empty_list.h"
#include "runtime/in_out_error.h"
#include "support/expect_in_out_error.h"
#include "support/test_support.h"

namespace {

class commands : public testing::Test {
 protected:
  void SetUp() override {
    WriteLists({{"; adjectives", "нов", "добър."},
                {"вижда", "чете"},
                {"град", "книга", "море"},
                {"в гората"}});
  }

  TScratchFolder Folder;
  TLines Output;
};

TEST_F(commands, generate_appends_count_sentences) {
  GenerateSentences(5, Output);
  ASSERT_EQ(Output.Lines.size(), 5u);
  for (const std::string& Line : Output.Lines) {
    EXPECT_GE(Line.size(), 6u);
    EXPECT_EQ(Line.back(), '.');
  }
}

TEST_F(commands, generate_appends_after_what_is_there) {
  Output.Lines = {"typed"};
  GenerateSentences(1, Output);
  GenerateSentences(1, Output);
  ASSERT_EQ(Output.Lines.size(), 3u);
  EXPECT_EQ(Output.Lines[0], "typed");
}

TEST_F(commands, clear_then_generate_leaves_only_the_new_sentences) {
  GenerateSentences(3, Output);
  ClearOutput(Output);
  EXPECT_TRUE(Output.Lines.empty());
  GenerateSentences(2, Output);
  EXPECT_EQ(Output.Lines.size(), 2u);
}

TEST_F(commands, count_of_zero_or_less_appends_nothing_but_still_reads_the_lists) {
  for (const int Count : {0, -1, -2147483647 - 1}) {
    GenerateSentences(Count, Output);
    EXPECT_TRUE(Output.Lines.empty()) << Count;
  }
  std::filesystem::remove("dopul.txt");
  EXPECT_THROW(GenerateSentences(0, Output), EInOutError);
}

TEST_F(commands, an_edited_list_shows_at_the_next_generate) {
  WriteFile("sasht.txt", Cp1251("град\r\n"));
  WriteFile("dopul.txt", Cp1251("до реката\r\n"));
  GenerateSentences(1, Output);
  WriteFile("sasht.txt", Cp1251("книга\r\n"));
  GenerateSentences(1, Output);
  EXPECT_NE(Utf8(Output.Lines[1]).find("книга"), std::string::npos) << Utf8(Output.Lines[1]);
  EXPECT_EQ(Utf8(Output.Lines[1]).find("град"), std::string::npos) << Utf8(Output.Lines[1]);
}

// The reseed comes once, after all four lists have loaded and before the first sentence, as the
// window's reseed from the clock does; print mode hands in its own.
TEST_F(commands, the_reseed_given_comes_once_between_the_loads_and_the_sentences) {
  SetList(ComplementList, {"old"});
  int Reseeds = 0;
  GenerateSentences(3, Output, [&] {
    ++Reseeds;
    EXPECT_EQ(EntriesOf(ComplementList), std::vector<std::string>{Cp1251("в гората")});
    EXPECT_TRUE(Output.Lines.empty());
  });
  EXPECT_EQ(Reseeds, 1);
  EXPECT_EQ(Output.Lines.size(), 3u);
}

// A list that stops the command stops it before the reseed: an empty one and a missing one.
TEST_F(commands, no_reseed_after_a_list_that_fails) {
  int Reseeds = 0;
  const TReseed CountReseeds = [&] { ++Reseeds; };
  WriteFile("dopul.txt", Cp1251("; nothing\r\n"));
  EXPECT_THROW(GenerateSentences(3, Output, CountReseeds), EEmptyList);
  std::filesystem::remove("dopul.txt");
  EXPECT_THROW(GenerateSentences(3, Output, CountReseeds), EInOutError);
  EXPECT_EQ(Reseeds, 0);
}

struct TMissingCase {
  const char* Name;
  const char* Missing;
  std::vector<bool> Reloaded;  // adjectives, predicates, nouns, complements
};

class commands_missing : public commands, public testing::WithParamInterface<TMissingCase> {};

// A missing list stops the command where it is met: the lists before it are new, it and the
// ones after it are as they were, and nothing is appended.
TEST_P(commands_missing, stops_before_any_sentence) {
  for (TWordList* List : {&AdjectiveList, &PredicateList, &NounList, &ComplementList})
    SetList(*List, {"old"});
  std::filesystem::remove(GetParam().Missing);
  EXPECT_IN_OUT_ERROR(GenerateSentences(3, Output), 2, "File not found", GetParam().Missing);
  EXPECT_TRUE(Output.Lines.empty());
  const std::vector<TWordList*> Lists{&AdjectiveList, &PredicateList, &NounList, &ComplementList};
  for (std::size_t Index = 0; Index < Lists.size(); ++Index) {
    const bool StillOld = EntriesOf(*Lists[Index]) == std::vector<std::string>{"old"};
    EXPECT_EQ(StillOld, !GetParam().Reloaded[Index]) << "list " << Index;
  }
}

INSTANTIATE_TEST_SUITE_P(commands, commands_missing,
                         testing::Values(TMissingCase{"adjectives", "opred.txt", {0, 0, 0, 0}},
                                         TMissingCase{"predicates", "skaz.txt", {1, 0, 0, 0}},
                                         TMissingCase{"nouns", "sasht.txt", {1, 1, 0, 0}},
                                         TMissingCase{"complements", "dopul.txt", {1, 1, 1, 0}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
