// The shipped sample lists load whole and hold only entries the grammar can use as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/sentence.h"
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

  TWordList List;
  LoadWordList(File.string(), List);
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

}  // namespace
