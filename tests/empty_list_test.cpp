// Generate refuses a list without entries, naming its file, before it draws or appends a thing.
#include "core/empty_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/commands.h"
#include "runtime/random.h"
#include "runtime/text_file.h"
#include "support/test_support.h"

namespace {

// What each list holds when it is not the empty one, as bytes and as loaded entries.
const std::array<std::vector<std::string>, 4>& FullLists() {
  static const std::array<std::vector<std::string>, 4> Lists{{{Cp1251("нов"), Cp1251("добър.")},
                                                              {Cp1251("вижда")},
                                                              {Cp1251("град"), Cp1251("книга")},
                                                              {Cp1251("в гората")}}};
  return Lists;
}

std::array<TWordList*, 4> Lists() {
  return {&AdjectiveList, &PredicateList, &NounList, &ComplementList};
}

// Far above any time of day in milliseconds, so a reseed from the clock can't land on it.
constexpr std::uint64_t ScriptedSeed = 1ULL << 40;

std::vector<std::int32_t> NextDraws() {
  std::vector<std::int32_t> Draws;
  for (int Draw = 0; Draw < 8; ++Draw) Draws.push_back(Random(1'000'000));
  return Draws;
}

struct TEmptyCase {
  const char* Name;
  std::string Bytes;
  bool LineFeedsAlone;  // whether the error gives LF line ends as the cause
};

std::vector<TEmptyCase> EmptyCases() {
  return {
      {"empty_file", "", false},
      {"comments_only", Cp1251(";прилагателни\r\n;още\r\n"), false},
      {"blank_lines_only", "\r\n\r\n\r", false},
      {"eof_mark_first", "\x1A" + Cp1251("нов\r\n"), false},
      {"lf_only_behind_a_comment", Cp1251(";прилагателни\nнов\nстар\n"), true},
      {"cr_lf_lines_then_a_lone_lf", Cp1251(";a\r\n;b\n\r\n"), true},
      {"lf_only_past_the_eof_mark_is_no_cause", Cp1251(";a\r\n\x1A\nнов\n"), false},
  };
}

class empty_list : public testing::TestWithParam<std::tuple<TEmptyCase, int>> {
 protected:
  void SetUp() override {
    for (int Index = 0; Index < 4; ++Index)
      WriteFile(ListFileNames[Index], JoinCrLf(FullLists()[Index]));
    Output.Lines = {"typed"};
  }

  TScratchFolder Folder;
  TLines Output;
};

// The empty list is named, the one cause the file shows is given, nothing is appended, every
// list keeps what this Generate loaded, and the random source goes on from where it was.
TEST_P(empty_list, stops_generate_and_names_the_file) {
  const auto& [Case, Position] = GetParam();
  WriteFile(ListFileNames[Position], Case.Bytes);
  for (TWordList* List : Lists()) SetList(*List, {"old"});
  SetRandSeed(ScriptedSeed);
  const std::vector<std::int32_t> Expected = NextDraws();
  SetRandSeed(ScriptedSeed);
  try {
    GenerateSentences(3, Output);
    ADD_FAILURE() << "no error raised";
  } catch (const EEmptyList& Error) {
    EXPECT_EQ(Error.FileName, ListFileNames[Position]);
    EXPECT_EQ(Error.LineFeedsAlone, Case.LineFeedsAlone);
    // The message names the file already: the error box then adds only the folder.
    EXPECT_TRUE(Error.MessageNamesFile);
  }
  EXPECT_EQ(NextDraws(), Expected) << "the random source was drawn from or reseeded";
  EXPECT_EQ(Output.Lines, std::vector<std::string>{"typed"});
  for (int Index = 0; Index < 4; ++Index) {
    const std::vector<std::string> Loaded =
        Index == Position ? std::vector<std::string>{} : FullLists()[Index];
    EXPECT_EQ(EntriesOf(*Lists()[Index]), Loaded) << ListFileNames[Index];
  }
}

INSTANTIATE_TEST_SUITE_P(empty_list, empty_list,
                         testing::Combine(testing::ValuesIn(EmptyCases()), testing::Range(0, 4)),
                         [](const auto& Info) {
                           const std::string Name = ListFileNames[std::get<1>(Info.param)];
                           return std::string(std::get<0>(Info.param).Name) + "_in_" +
                                  Name.substr(0, Name.find('.'));
                         });

// With several lists empty, the first in loading order is the one named.
TEST(empty_list_order, the_first_empty_list_is_named) {
  TScratchFolder Folder;
  for (const char* Name : ListFileNames) WriteFile(Name, ";\r\n");
  TLines Output;
  for (int Index = 0; Index < 4; ++Index) {
    try {
      GenerateSentences(1, Output);
      ADD_FAILURE() << "no error raised for " << ListFileNames[Index];
    } catch (const EEmptyList& Error) {
      EXPECT_EQ(Error.FileName, ListFileNames[Index]);
    }
    WriteFile(ListFileNames[Index], JoinCrLf(FullLists()[Index]));
  }
  GenerateSentences(1, Output);
  EXPECT_EQ(Output.Lines.size(), 1u);
}

// Nothing to make draws from no list, so empty lists are loaded and not refused.
TEST(empty_list_count, count_of_zero_or_less_raises_nothing) {
  TScratchFolder Folder;
  for (const char* Name : ListFileNames) WriteFile(Name, "");
  for (TWordList* List : Lists()) SetList(*List, {"old"});
  TLines Output;
  for (const std::int32_t Count : {0, -1, -2147483647 - 1}) {
    EXPECT_NO_THROW(GenerateSentences(Count, Output)) << Count;
    EXPECT_TRUE(Output.Lines.empty()) << Count;
  }
  for (TWordList* List : Lists()) EXPECT_EQ(List->Count, 0);
}

// A file of one bare LF is one line holding that LF: an entry, so no empty list.
TEST(empty_list_count, a_bare_lf_file_is_one_entry) {
  TScratchFolder Folder;
  for (int Index = 0; Index < 4; ++Index)
    WriteFile(ListFileNames[Index], JoinCrLf(FullLists()[Index]));
  WriteFile("skaz.txt", "\n");
  TLines Output;
  GenerateSentences(1, Output);
  ASSERT_EQ(Output.Lines.size(), 1u);
  EXPECT_NE(Output.Lines[0].find(" \n "), std::string::npos) << Output.Lines[0];
  EXPECT_EQ(EntriesOf(PredicateList), std::vector<std::string>{"\n"});
}

struct TLineFeedCase {
  const char* Name;
  std::string Bytes;  // a list without entries
  bool Lone;
};

std::vector<TLineFeedCase> LineFeedCases() {
  const std::string Chunk(TTextFile::ChunkSize - 1, ';');
  return {
      {"none", ";a\r\n;b\r;c", false},
      {"first_byte", ";\n", true},
      {"after_cr_lf", ";a\r\n;\n", true},
      {"far_into_a_long_comment", ";" + std::string(200, 'x') + "\n", true},
      {"cr_ends_a_chunk_and_its_lf_begins_the_next", Chunk + "\r\n;b\r\n", false},
      {"lone_lf_in_the_second_chunk", Chunk + "x\n", true},
      {"only_after_the_eof_mark", ";a\x1A\n", false},
      // LF ends the lines of a UTF-8 list, so it can't be why one is empty.
      {"utf8_list_of_lf_comments", ";\xD0\xB4\xD1\x83\xD0\xBC\xD0\xB8\n;\n", false},
      {"utf8_list_with_mark", "\xEF\xBB\xBF;a\n\n", false},
  };
}

class empty_list_line_feed : public testing::TestWithParam<TLineFeedCase> {};

// The cause the empty-list error gives is the one the load noted, up to the file's 0x1A.
TEST_P(empty_list_line_feed, is_the_cause_of_the_empty_list) {
  TScratchFolder Folder;
  WriteFile("list.txt", GetParam().Bytes);
  TWordList List;
  LoadWordList("list.txt", List);
  try {
    CheckListHasEntries("list.txt", List);
    ADD_FAILURE() << "no error raised";
  } catch (const EEmptyList& Error) {
    EXPECT_EQ(Error.FileName, "list.txt");
    EXPECT_EQ(Error.LineFeedsAlone, GetParam().Lone);
  }
}

INSTANTIATE_TEST_SUITE_P(empty_list, empty_list_line_feed, testing::ValuesIn(LineFeedCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
