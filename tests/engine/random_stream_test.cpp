/*
 * Checks that the seeded random stream gives fixed values, repeats for the same seed and keeps its
 * ranges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/random_stream.h"

namespace {

// The published first outputs of splitmix64 from 0: the same on every machine and build.
TEST(RandomStream, DrawsAreThoseOfTheStreamOnEveryBuild) {
  tp::RandomStream s(0);
  EXPECT_EQ(s.next(), 0xe220a8397b1dcdafULL);
  EXPECT_EQ(s.next(), 0x6e789e6aa1b965f4ULL);
  EXPECT_EQ(s.next(), 0x06c45d188009454fULL);
}

TEST(RandomStream, TheSameSeedRepeatsAndTheGlobalGeneratorDoesNotDisturbIt) {
  tp::RandomStream a(12345), b(12345);
  std::vector<int> first, second;
  for (int i = 0; i < 200; ++i) {
    first.push_back(a.range(0, 100));
    // A draw from the global generator falls between the two streams' draws, so any state shared
    // with it would make the lists differ.
    tp::Random::next();
    second.push_back(b.range(0, 100));
  }
  EXPECT_EQ(first, second);
}

TEST(RandomStream, RangesStayInBoundsAndReachBothEnds) {
  tp::RandomStream s(7);
  struct Case {
    int lo, hi;
  };
  for (Case c : {Case{0, 2}, Case{2, 4}, Case{0, 5}, Case{-3, 3}}) {
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
      const int v = s.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      // The upper end is exclusive: a range of 0 to 2 may give only 0 and 1, and both must turn up
      // within 2000 draws.
      ASSERT_LT(v, c.hi);
      low |= v == c.lo;
      high |= v == c.hi - 1;
    }
    EXPECT_TRUE(low && high) << c.lo << ".." << c.hi;
  }
  // An empty or reversed range gives its lower argument.
  EXPECT_EQ(s.range(5, 5), 5);
  EXPECT_EQ(s.range(5, 1), 5);
}

}  // namespace
