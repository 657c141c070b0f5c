// The random source: every draw within its bound, every value reachable, series repeatable.
#include "runtime/random.h"

#include <gtest/gtest.h>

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

}  // namespace
