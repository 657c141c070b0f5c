// Generate over list files that are not plain files, or that another thread keeps changing.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/commands.h"
#include "core/empty_list.h"
#include "runtime/in_out_error.h"
#include "support/expect_in_out_error.h"
#include "support/test_support.h"

namespace {

constexpr std::size_t LongestSentence = 153;

void ExpectWellFormed(const std::vector<std::string>& Lines, std::size_t From) {
  for (std::size_t Index = From; Index < Lines.size(); ++Index) {
    const std::string& Line = Lines[Index];
    ASSERT_FALSE(Line.empty()) << Index;
    EXPECT_EQ(Line.back(), '.') << Utf8(Line);
    EXPECT_LE(Line.size(), LongestSentence) << Utf8(Line);
  }
}

struct TSpecialCase {
  const char* Name;
  const char* List;
  TSpecialFile Kind;
};

class changing_lists_special_list : public testing::TestWithParam<TSpecialCase> {};

// None of them is read: the command neither waits nor spins, and says the access is denied.
TEST_P(changing_lists_special_list, is_refused_at_once) {
  TScratchFolder Folder;
  WriteLists(SmallLists());
  if (const char* Missing = SpecialFileMissing(GetParam().Kind)) {
    GTEST_SKIP() << Missing;
  }
  ASSERT_TRUE(MakeSpecialFile(GetParam().Kind, GetParam().List));
  const TFifoWriter Writer(GetParam().List);  // a FIFO then has a silent writer
  TLines Output;
  Output.Lines = {"typed"};
  EXPECT_IN_OUT_ERROR(GenerateSentences(3, Output), 5, "File access denied", GetParam().List);
  EXPECT_EQ(Output.Lines, std::vector<std::string>{"typed"});
}

INSTANTIATE_TEST_SUITE_P(changing_lists, changing_lists_special_list,
                         testing::Values(TSpecialCase{"fifo", "skaz.txt", TSpecialFile::Fifo},
                                         TSpecialCase{"dev_zero_by_symlink", "dopul.txt",
                                                      TSpecialFile::DevZeroBySymlink},
                                         TSpecialCase{"folder", "opred.txt", TSpecialFile::Folder}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Whoever holds Change has the lists to itself; Asked keeps the writer from taking it again and
// again meanwhile, so that the test gets it soon.
struct TWriterPause {
  std::atomic<bool> Asked = false;
  std::mutex Change;
};

// Rewrites, truncates, replaces by rename and deletes the lists, again and again, until stopped;
// each change is made holding the pause's Change.
void ChurnLists(std::stop_token Stop, TWriterPause& Pause) {
  std::minstd_rand Engine(20240601);
  const std::string Long(70 * 1024, 'w');  // longer than one read of the loader
  while (!Stop.stop_requested()) {
    if (Pause.Asked) {
      std::this_thread::yield();
      continue;
    }
    const std::scoped_lock Changing(Pause.Change);
    const std::string Name = ListFileNames[Engine() % 4];
    const std::string Entries = Cp1251("дълъг.\r\nкнига\r\n;коментар\r\nморе\r\n");
    switch (Engine() % 5) {
      case 0:
        WriteFile(Name, Entries);
        break;
      case 1:
        WriteFile(Name, Entries + Long + "\r\n" + Entries);
        break;
      case 2: {
        std::error_code Ignored;  // the list may be missing right now; the churn goes on
        std::filesystem::resize_file(Name, Engine() % 40, Ignored);
        break;
      }
      case 3:
        WriteFile(Name + ".new", Entries);
        std::rename((Name + ".new").c_str(), Name.c_str());
        break;
      case 4:
        // Put back at once, so that a Generate meets a missing list only now and then.
        std::remove(Name.c_str());
        WriteFile(Name, Entries);
        break;
    }
  }
}

void ExpectGenerates(int Round) {
  TLines Output;
  Output.Lines = {"typed"};
  ASSERT_NO_THROW(GenerateSentences(100, Output)) << "round " << Round;
  ASSERT_EQ(Output.Lines.size(), 101u) << "round " << Round;
  ExpectWellFormed(Output.Lines, 1);
}

// Each Generate either appends all its sentences, well formed, or fails on a missing or empty
// file and appends nothing; with the writer paused and the lists whole again, it generates, so
// the loader is not merely failing each time; no descriptor is left behind.
TEST(changing_lists, generate_while_another_thread_changes_them) {
  TScratchFolder Folder;
  WriteLists(SmallLists());
  const int Before = OpenDescriptorCount();
  int Generated = 0;
  int Failed = 0;
  {
    TWriterPause Pause;
    std::jthread Writer(ChurnLists, std::ref(Pause));
    for (int Round = 0; Round < 300; ++Round) {
      if (Round % 30 == 0) {
        Pause.Asked = true;
        {
          const std::scoped_lock Paused(Pause.Change);
          WriteLists(SmallLists());
          ExpectGenerates(Round);
        }
        Pause.Asked = false;
        if (HasFatalFailure()) return;
        continue;
      }
      TLines Output;
      Output.Lines = {"typed"};
      try {
        GenerateSentences(100, Output);
        ++Generated;
        ASSERT_EQ(Output.Lines.size(), 101u) << "round " << Round;
        ExpectWellFormed(Output.Lines, 1);
      } catch (const EInOutError& Error) {
        ++Failed;
        EXPECT_STREQ(Error.what(), "File not found") << "round " << Round;
        ASSERT_EQ(Output.Lines, std::vector<std::string>{"typed"}) << "round " << Round;
      } catch (const EEmptyList&) {
        // A list cut to nothing, or caught between its truncation and its new bytes.
        ++Failed;
        ASSERT_EQ(Output.Lines, std::vector<std::string>{"typed"}) << "round " << Round;
      }
    }
  }
  RecordProperty("generated", Generated);
  RecordProperty("failed", Failed);
  EXPECT_EQ(OpenDescriptorCount(), Before);
}

}  // namespace
