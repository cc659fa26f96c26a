#include "platform/render/draw_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Draws named by a letter: the same letter can share a run. `key` gives every letter the
// same hash when asked, so that runs of different letters meet in one bucket.
struct Gathered {
  std::string runs;  // each run's draws by index, runs split by '|'
};

Gathered gather(const std::string& letters, bool keepOrder, bool oneKey = false) {
  tp::DrawRuns runs;
  runs.gather(
      letters.size(), keepOrder, [&](std::size_t i) { return oneKey ? 0u : static_cast<unsigned>(letters[i]); },
      [&](std::size_t a, std::size_t b) { return letters[a] == letters[b]; });
  Gathered g;
  for (const tp::DrawRuns::Run& r : runs.runs()) {
    if (!g.runs.empty()) g.runs += '|';
    for (std::size_t k = 0; k < r.count; ++k) g.runs += std::to_string(runs.order()[r.first + k]);
  }
  return g;
}

TEST(DrawRuns, EachDrawLandsInOneRunWithItsLikes) {
  struct Case {
    const char* letters;
    bool keepOrder;
    bool oneKey;
    const char* runs;
  };
  const Case cases[] = {
      // Opaque: runs in the order of their first draws, each draw in its place in its run.
      {"abab", false, false, "02|13"},
      {"abcba", false, false, "04|13|2"},
      {"aaaa", false, false, "0123"},
      // Likes found whatever their hash shares with others.
      {"abcab", false, true, "03|14|2"},
      // Blended: only neighbours join, so the order of the draws stays.
      {"aabba", true, false, "01|23|4"},
      {"abab", true, false, "0|1|2|3"},
      {"", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + (c.keepOrder ? " in order" : ""));
    EXPECT_EQ(gather(c.letters, c.keepOrder, c.oneKey).runs, c.runs);
  }
}

TEST(DrawRuns, ASecondGatherStartsAfresh) {
  tp::DrawRuns runs;
  const std::string first = "abcabc", second = "ba";
  auto same = [](const std::string& s) { return [&s](std::size_t a, std::size_t b) { return s[a] == s[b]; }; };
  auto key = [](const std::string& s) { return [&s](std::size_t i) { return static_cast<unsigned>(s[i]); }; };
  runs.gather(first.size(), false, key(first), same(first));
  runs.gather(second.size(), false, key(second), same(second));
  ASSERT_EQ(runs.runs().size(), 2u);
  EXPECT_EQ(runs.order(), (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(runs.runs()[0].count, 1u);
  EXPECT_EQ(runs.runs()[1].count, 1u);
}

}  // namespace
