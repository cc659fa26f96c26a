/*
 * Turns maze and tower records into challenge codes and reads them back, then damages codes to see
 * that the reader refuses them and says why. Small builders make the records, and a brute-force
 * helper repairs the check character so that faults behind it can be reached. A reading holds
 * either a record or an error text, so the tests look at the code first and the message second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/challenge_code.h"

namespace {

using Game = ChallengeCode::Game;
// 32 characters, so each carries five bits, and a character's position is its value. I, L, O and U
// are left out; the first three are easily mistaken for 1 and 0.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Sets only the fields a maze uses. The tower fields keep their defaults, which matters because
// whole records are compared after reading.
ChallengeCode maze(std::uint32_t seed, int x, int z, int swipes, int tenths, bool gentle = false) {
  ChallengeCode c;
  c.game = Game::Maze;
  c.seed = seed;
  c.sizeX = x;
  c.sizeZ = z;
  c.gentleWalk = gentle;
  c.count = swipes;
  c.tenths = tenths;
  return c;
}

ChallengeCode tower(std::uint32_t seed, int floors, int mode, int design, int blocks, int tenths) {
  ChallengeCode c;
  c.game = Game::Tower;
  c.seed = seed;
  c.floors = floors;
  c.mode = mode;
  c.design = design;
  c.count = blocks;
  c.tenths = tenths;
  return c;
}

// Removes the group dashes, so that positions in the result count only characters that carry data.
std::string bare(const std::string& text) {
  std::string out;
  for (char ch : text)
    if (ch != '-') out += ch;
  return out;
}

TEST(ChallengeCodeText, EveryRecordReadsBackTheSameInAShortReadableCode) {
  const std::vector<ChallengeCode> cases = {
      maze(0, 10, 8, 1, 0),
      maze(0xffffffffu, 16, 15, ChallengeCode::kMostCount, ChallengeCode::kMostTenths),
      maze(123456789, 14, 13, 17, 423),
      maze(42, 10, 8, 3, 95, true),
      tower(0, ChallengeCode::kMinFloors, 0, 0, 0, 0),
      tower(0xffffffffu, ChallengeCode::kMaxFloors, 1, ChallengeCode::kDesigns - 1, ChallengeCode::kMostCount,
            ChallengeCode::kMostTenths),
      tower(777, 12, 0, 2, 31, 1800),
  };
  for (const ChallengeCode& c : cases) {
    const std::string text = challengeCodeText(c);
    SCOPED_TRACE(text);
    EXPECT_LE(text.size(), 24u);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Groups of five and a dash repeat every six positions, so dashes fall at 5, 11 and 17.
      if (i % 6 == 5) {
        EXPECT_EQ(text[i], '-');  // groups of five
      } else {
        EXPECT_NE(kAlphabet.find(text[i]), std::string_view::npos);
      }
    }
    const ChallengeReading r = readChallengeCode(text);
    ASSERT_TRUE(r.code) << r.error;
    EXPECT_EQ(*r.code, c);
  }
}

TEST(ChallengeCodeText, ResultsBeyondWhatACodeCarriesAreCarriedAsTheMost) {
  // Both results lie above their limits. The writer caps them instead of letting the extra bits
  // spill into other fields.
  const ChallengeReading r = readChallengeCode(challengeCodeText(maze(5, 12, 10, 5000, 999999)));
  ASSERT_TRUE(r.code) << r.error;
  EXPECT_EQ(r.code->count, ChallengeCode::kMostCount);
  EXPECT_EQ(r.code->tenths, ChallengeCode::kMostTenths);
}

TEST(ReadChallengeCode, CaseSeparatorsAndLookAlikesDoNotMatter) {
  const ChallengeCode c = tower(0x10000001u, 20, 1, 1, 10, 100);
  const std::string text = challengeCodeText(c);
  std::string lower, spaced, lookAlike;
  for (char ch : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (char ch : bare(text)) spaced += std::string(1, ch) + " ";
  // Puts in the letters people type for 0 and 1. The L is upper case and the o lower case, so the
  // reader has to fold case and look-alikes together.
  for (char ch : text) lookAlike += ch == '0' ? 'o' : ch == '1' ? 'L' : ch;
  for (const std::string& typed : {bare(text), lower, spaced, lookAlike, " " + text + " "}) {
    const ChallengeReading r = readChallengeCode(typed);
    ASSERT_TRUE(r.code) << typed << ": " << r.error;
    EXPECT_EQ(*r.code, c) << typed;
  }
}

TEST(ReadChallengeCode, AnyOneWrongCharacterOrTwoNeighboursSwappedIsCaught) {
  for (const ChallengeCode& c : {maze(99, 13, 12, 40, 777), tower(2024, 15, 0, 3, 12, 3333)}) {
    const std::string good = bare(challengeCodeText(c));
    for (std::size_t i = 0; i < good.size(); ++i) {
      // Tries the other 31 characters at every position, the check character included, so the
      // check must catch each single substitution and not merely most of them.
      for (char other : kAlphabet) {
        if (other == good[i]) continue;
        std::string typo = good;
        typo[i] = other;
        const ChallengeReading r = readChallengeCode(typo);
        EXPECT_FALSE(r.code) << typo;
        EXPECT_NE(r.error.find("Check the code"), std::string::npos) << typo << ": " << r.error;
      }
      // Swapping two equal neighbours would give back the valid code, so such pairs are skipped.
      if (i + 1 < good.size() && good[i] != good[i + 1]) {
        std::string swapped = good;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_FALSE(readChallengeCode(swapped).code) << swapped;
      }
    }
  }
}

// `body` with the one last character that its check accepts.
std::string withPassingCheck(const std::string& body) {
  // Tries all 32 endings and takes the first that doesn't bring the wrong-character message. The
  // result may still fail for another reason, which is what the callers want. An empty string
  // means that no ending passed.
  for (char last : kAlphabet) {
    const ChallengeReading r = readChallengeCode(body + last);
    if (r.error.find("Check the code: a character") == std::string::npos) return body + last;
  }
  return {};
}

TEST(ReadChallengeCode, BadCodesGetAMessageSayingWhatIsWrong) {
  const std::string good = bare(challengeCodeText(maze(7, 11, 9, 12, 300)));
  // The old check character is cut off, since changing the first character makes it wrong.
  // withPassingCheck supplies a new one below.
  std::string newer = good.substr(0, good.size() - 1);
  // The version sits above the low two bits of the first character, and those two are kept. A
  // first character of value 5 would give 8 | 1 = 9.
  newer[0] = kAlphabet[(2 << 2) | (kAlphabet.find(newer[0]) & 3)];  // version 2
  struct Case {
    std::string text;
    std::string says;
  };
  // The damaged texts keep their length where another fault is meant to show, such as U replacing
  // one character. The out-of-range records are written without complaint, so it is the reader
  // that has to refuse them. kDesigns is the first index past the valid designs.
  const std::vector<Case> cases = {
      {"", "Type or paste"},
      {"  - - ", "Type or paste"},
      {std::string(80, 'A'), "too long"},
      {good.substr(0, 7) + "U" + good.substr(8), "\"U\" is not in a challenge code"},
      {good.substr(0, 3) + "!" + good.substr(4), "\"!\" is not in a challenge code"},
      {"../../etc/passwd", "\"/\" is not in a challenge code"},
      {"A", "too short"},
      {good.substr(0, good.size() - 1), "Check the code"},
      {good + "7", "Check the code"},
      {withPassingCheck(newer), "newer Twinplay"},
      {withPassingCheck(good.substr(0, 9)), "should have 15 characters, not 10"},
      {challengeCodeText(maze(7, 10, 15, 12, 300)), "maze of 10 x 15, which the game does not have"},
      {challengeCodeText(maze(7, 17, 8, 12, 300)), "maze of 17 x 8"},
      {challengeCodeText(maze(7, 10, 8, 0, 300)), "at least one swipe"},
      {challengeCodeText(tower(7, 30, 1, 0, 3, 10)), "tower of 30 floors; a tower has 10 to 26"},
      {challengeCodeText(tower(7, 12, 1, ChallengeCode::kDesigns, 3, 10)), "design 5, which the game does not have"},
  };
  for (const Case& c : cases) {
    const ChallengeReading r = readChallengeCode(c.text);
    EXPECT_FALSE(r.code) << c.text;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " gave: " << r.error;
  }
}

TEST(MazeHasGrid, OnlyTheSizesSomeLevelGives) {
  EXPECT_TRUE(mazeHasGrid(10, 8));
  EXPECT_TRUE(mazeHasGrid(14, 13));
  EXPECT_TRUE(mazeHasGrid(16, 15));
  // 10 and 15 each occur in an accepted size above, but not together, so the pair has to be
  // checked and not each side alone.
  EXPECT_FALSE(mazeHasGrid(10, 15));
  EXPECT_FALSE(mazeHasGrid(16, 8));
  EXPECT_FALSE(mazeHasGrid(9, 8));
}

}  // namespace
