/*
 * Feeds timed writes to LogFolder and checks the lines it hands back. admit() returns the lines
 * due at that write, which may be none or may include a count owed for an earlier text, and
 * drain() returns what is still owed at the end. The times are passed in by hand, so the tests
 * don't sleep or depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log_fold.h"

namespace {

using tp::FoldedLine;
using tp::LogFolder;
using tp::LogLevel;

// Gives the location of this line on each call, so two writes through placeA() count as one log
// statement and placeB() as another.
std::source_location placeA() { return std::source_location::current(); }
std::source_location placeB() { return std::source_location::current(); }

struct Written {
  std::string text;
  // 0 marks a text written as it came; N marks a line standing for N later writes. {"a", 0} then
  // {"a", 2} is three writes.
  int repeats;
  bool operator==(const Written&) const = default;
};

void PrintTo(const Written& w, std::ostream* os) { *os << w.text << " x" << w.repeats; }

void collect(std::vector<Written>& out, const std::vector<FoldedLine>& lines) {
  for (const FoldedLine& l : lines) out.push_back({l.text, l.repeats});
}

// Every write is accounted for: a plain line stands for one, a repeat line for its N.
int writesShown(const std::vector<Written>& shown, const std::string& text) {
  int n = 0;
  for (const Written& w : shown)
    if (w.text == text) n += w.repeats > 0 ? w.repeats : 1;
  return n;
}

struct Write {
  const char* text;
  double at;
};

struct FoldCase {
  const char* name;
  std::vector<Write> writes;
  std::vector<Written> expected;  // in order, the drain at the end included
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, WritesEachTextAtMostOnceASecondWithItsCount) {
  LogFolder folder;
  std::vector<Written> shown;
  // Level and place stay fixed, so the text and the time alone decide what folds.
  for (const Write& w : GetParam().writes) collect(shown, folder.admit(LogLevel::Error, w.text, placeA(), w.at));
  // Without this, a count still held when the writes stop would be missing from the comparison.
  collect(shown, folder.drain());
  EXPECT_EQ(shown, GetParam().expected);
}

// In the going-on case seven writes come out as 1 + 3 + 3: the plain line, then 0.4 to 1.2, then
// 1.6 to 2.4. A lone write followed by silence owes no count, so at 0 and 1.5 both lines are
// plain.
INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    ::testing::Values(
        FoldCase{"OnceIsOneLine", {{"a", 0}}, {{"a", 0}}},
        FoldCase{"RepeatsWithinASecondAreCountedToTheEnd", {{"a", 0}, {"a", 0.1}, {"a", 0.5}}, {{"a", 0}, {"a", 2}}},
        FoldCase{"AfterAQuietSecondATextIsNewAgain", {{"a", 0}, {"a", 1.5}}, {{"a", 0}, {"a", 0}}},
        FoldCase{"AGoingOnTextGivesOneCountedLineASecond",
                 {{"a", 0}, {"a", 0.4}, {"a", 0.8}, {"a", 1.2}, {"a", 1.6}, {"a", 2.0}, {"a", 2.4}},
                 {{"a", 0}, {"a", 3}, {"a", 3}}},
        FoldCase{"OtherTextsAreNotFolded", {{"a", 0}, {"b", 0.1}, {"a", 0.2}}, {{"a", 0}, {"b", 0}, {"a", 1}}},
        // The count of a text that went quiet comes out with the next line written.
        FoldCase{"AQuietTextsCountComesOutWithTheNextLine",
                 {{"a", 0}, {"a", 0.1}, {"b", 3}},
                 {{"a", 0}, {"a", 1}, {"b", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Level, place and text together identify a repeat. The second write differs from the first in
// place and the third in level, so none is folded though they lie within 0.2 s.
TEST(Folding, TheSameTextFromAnotherPlaceOrAtAnotherLevelIsItsOwnLine) {
  LogFolder folder;
  std::vector<Written> shown;
  collect(shown, folder.admit(LogLevel::Error, "x", placeA(), 0));
  collect(shown, folder.admit(LogLevel::Error, "x", placeB(), 0.1));
  collect(shown, folder.admit(LogLevel::Warning, "x", placeA(), 0.2));
  EXPECT_EQ(shown, (std::vector<Written>{{"x", 0}, {"x", 0}, {"x", 0}}));
}

TEST(Folding, AFrameByFrameStreamOfSeveralTextsLosesNoWriteAndStaysNearALineASecond) {
  LogFolder folder;
  std::vector<Written> shown;
  // Ten seconds at 60 frames a second: 600 writes of one text and 200 of the other.
  const int frames = 60 * 10;
  for (int f = 0; f < frames; ++f) {
    const double t = f / 60.0;
    collect(shown, folder.admit(LogLevel::Info, "every frame", placeA(), t));
    if (f % 3 == 0) collect(shown, folder.admit(LogLevel::Info, "every third frame", placeA(), t));
  }
  collect(shown, folder.drain());
  EXPECT_EQ(writesShown(shown, "every frame"), frames);
  EXPECT_EQ(writesShown(shown, "every third frame"), frames / 3);
  // A first line and about one counted line a second make 11 per text, so 22 lines may stand for
  // 800 writes.
  EXPECT_LE(shown.size(), 2u * 11u) << "two texts over ten seconds";
}

}  // namespace
