// The UTF-8 copies that the menu puts into the user's list folder give the samples' entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/word_list.h"
#include "support/test_support.h"

namespace {

class utf8_copies : public testing::TestWithParam<const char*> {};

// Both files go through the program's own list reader, so the UTF-8 copy must give the same stored
// entries as the Windows-1251 sample.
std::vector<std::string> Load(const std::filesystem::path& File) {
  TWordList List;
  LoadWordList(File.string(), List);
  return EntriesOf(List);
}

TEST_P(utf8_copies, give_the_samples_entries) {
  const std::vector<std::string> Sample =
      Load(std::filesystem::path(RIMOVAR_DATA_DIR) / GetParam());
  const std::vector<std::string> Copy =
      Load(std::filesystem::path(RIMOVAR_COPIES_DIR) / GetParam());
  // An empty sample would let the size and entry checks pass with nothing compared, so it is ruled
  // out first.
  ASSERT_FALSE(Sample.empty());
  // ASSERT stops here, before the loop reads Copy at Sample's positions and would run past a
  // shorter copy.
  ASSERT_EQ(Copy.size(), Sample.size());
  // Both sides pass through Utf8, so a differing entry shows as readable text in the failure
  // message.
  for (std::size_t At = 0; At < Sample.size(); ++At)
    EXPECT_EQ(Utf8(Copy[At]), Utf8(Sample[At])) << "entry " << At;
}

INSTANTIATE_TEST_SUITE_P(utf8_copies, utf8_copies,
                         testing::Values("opred.txt", "skaz.txt", "sasht.txt", "dopul.txt"),
                         [](const auto& Info) {
                           // gtest names allow no dot, so "opred.txt" becomes "opred".
                           std::string Name = Info.param;
                           return Name.substr(0, Name.find('.'));
                         });

}  // namespace
