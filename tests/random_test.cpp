// The random source: every draw within its bound, every value reachable, series repeatable, the
// same series of a seed on every machine, and seedings from the system that differ.
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

TEST(random, draws_stay_within_the_bound_and_reach_every_value) {
  SetRandSeed(12345);
  for (const std::int32_t Range : {1, 2, 5, 7, 1000}) {
    std::vector<int> Seen(Range, 0);
    for (int Draw = 0; Draw < 200 * Range; ++Draw) {
      const std::int32_t Value = Random(Range);
      ASSERT_GE(Value, 0);
      ASSERT_LT(Value, Range);
      ++Seen[Value];
    }
    for (std::int32_t Value = 0; Value < Range; ++Value)
      EXPECT_GT(Seen[Value], 100) << "value " << Value << " of " << Range;
  }
}

// A draw without a choice still uses up its number, so what follows it does not depend on
// whether a list was empty.
TEST(random, bound_of_zero_or_less_gives_zero_and_is_one_draw) {
  for (const std::int32_t Range : {0, -1, -100}) {
    SetRandSeed(99);
    Random(1000);
    const std::int32_t AfterAChoice = Random(1000);
    SetRandSeed(99);
    EXPECT_EQ(Random(Range), 0);
    EXPECT_EQ(Random(1000), AfterAChoice) << "after a draw with the bound " << Range;
  }
}

TEST(random, same_seed_same_series) {
  std::vector<std::int32_t> First, Second;
  SetRandSeed(777);
  for (int Draw = 0; Draw < 20; ++Draw) First.push_back(Random(1000));
  SetRandSeed(777);
  for (int Draw = 0; Draw < 20; ++Draw) Second.push_back(Random(1000));
  EXPECT_EQ(First, Second);
  SetRandSeed(778);
  Second.clear();
  for (int Draw = 0; Draw < 20; ++Draw) Second.push_back(Random(1000));
  EXPECT_NE(First, Second);
}

// A seed's series is the MMIX generator's, from its definition: the state times Knuth's
// multiplier plus his increment, modulo 2^64, and each draw the high half of the new state scaled
// to the bound. Pinned so, it cannot hang on a library's distribution, whose mapping each
// standard library chooses for itself, nor on the machine's byte order or word size.
TEST(random, a_seed_gives_the_series_of_the_mmix_generator) {
  for (const std::uint64_t Seed : {0ULL, 1ULL, 20240601ULL, 0xFFFFFFFFFFFFFFFFULL}) {
    SetRandSeed(Seed);
    std::uint64_t State = Seed;
    for (const std::int32_t Range : {2147483647, 1000, 5, 1, 0, 1000}) {
      State = State * 6364136223846793005ULL + 1442695040888963407ULL;
      const std::uint64_t Scaled =
          (State >> 32) * static_cast<std::uint64_t>(Range > 0 ? Range : 0);
      EXPECT_EQ(Random(Range), static_cast<std::int32_t>(Scaled >> 32))
          << "seed " << Seed << ", bound " << Range;
    }
  }
}

// Runs started together must differ, where the clock gives all that start in one millisecond
// one series: of a hundred seedings back to back, which the clock would give a few series at
// most, each gives its own.
TEST(random, seedings_from_the_system_back_to_back_differ) {
  constexpr std::size_t Seedings = 100;
  std::set<std::pair<std::int32_t, std::int32_t>> Series;
  for (std::size_t Seeding = 0; Seeding < Seedings; ++Seeding) {
    RandomizeFromSystem();
    Series.emplace(Random(2147483647), Random(2147483647));
  }
  EXPECT_EQ(Series.size(), Seedings);
}

}  // namespace
