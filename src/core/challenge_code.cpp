/*
 * Turns a challenge into a short typed code and back. Writing packs the fields into a bit stream,
 * cuts it into five-bit values, appends a check value and maps each value to a character. Reading
 * goes the other way and tests the check value before it unpacks a field, then the range of what
 * it unpacked. The layout is written down only in the order and widths of the put and take calls,
 * so the two functions must change together.
 */
#include "core/challenge_code.h"

#include <vector>

#include "core/core.h"

namespace {
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// The 69 bits are 3 for the version, 1 for the game, 32 for the seed, 9 for the game's own fields,
// 10 for the count and 14 for the tenths.
constexpr int kDataChars = 14;  // 70 bits: 69 of the record and one left 0
constexpr int kCodeChars = kDataChars + 1;
constexpr std::size_t kLongestInput = 64;
// These widths just hold the header's limits, 1023 and 16383; a higher limit needs a wider field.
constexpr int kVersionBits = 3, kCountBits = 10, kTenthsBits = 14;
// Later levels repeat the grid of level 60. This has to follow kLastGrowingLevel in core_maze.cpp.
constexpr int kLastLevel = 60;

// Value of a typed character in the alphabet, or -1.
int valueOf(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  // The look-alikes must be replaced before the search, as the alphabet lacks them. U has no
  // replacement and gives -1.
  if (ch == 'O') ch = '0';
  if (ch == 'I' || ch == 'L') ch = '1';
  const std::size_t at = kAlphabet.find(ch);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The check character: sum of value(i) * a^(i+1) in GF(32) (a a root of x^5 + x^2 + 1).
// Every weight is non-zero, so one wrong character always changes the sum; neighbouring
// weights differ, so two different neighbours swapped change it too.
int timesA(int v) {
  v <<= 1;
  // A bit that leaves the five-bit range is folded back by the polynomial, 0x25 = 100101 in
  // binary: 16 becomes 32, then 32 ^ 37 = 5.
  return v & 32 ? v ^ 0x25 : v;
}
int checkValue(const std::vector<int>& values) {
  int sum = 0;
  // Going from the back, each earlier value is multiplied one time fewer, so the first ends with
  // weight a. For {1, 2}: timesA(2) = 4, 4 ^ 1 = 5, timesA(5) = 10, written as "A".
  for (auto it = values.rbegin(); it != values.rend(); ++it) sum = timesA(sum ^ *it);
  return sum;
}

class BitWriter {
 public:
  void put(std::uint64_t value, int bits) {
    // Highest bit first, the order in which BitReader::take rebuilds the number.
    for (int b = bits - 1; b >= 0; --b) bits_.push_back(static_cast<int>((value >> b) & 1));
  }
  std::vector<int> chars() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < bits_.size(); i += 5) {
      int v = 0;
      // Places past the last bit count as 0, which fills the 70th bit.
      for (std::size_t b = i; b < i + 5; ++b) v = v * 2 + (b < bits_.size() ? bits_[b] : 0);
      out.push_back(v);
    }
    return out;
  }

 private:
  std::vector<int> bits_;
};

class BitReader {
 public:
  explicit BitReader(const std::vector<int>& chars) : chars_(chars) {}
  std::uint64_t take(int bits) {
    std::uint64_t v = 0;
    // Bit 7, for example, is in character 1, shifted down by 4 - 2 = 2. The caller must check the
    // length first, because nothing here stops at the end of chars_.
    for (int b = 0; b < bits; ++b, ++at_) v = v * 2 + ((chars_[at_ / 5] >> (4 - at_ % 5)) & 1);
    return v;
  }

 private:
  // A reference, so the vector must outlive the reader.
  const std::vector<int>& chars_;
  std::size_t at_ = 0;
};

// Keeps a field within its width; put would drop the higher bits of a larger number.
int capped(int value, int most) { return value < 0 ? 0 : value > most ? most : value; }

ChallengeReading refused(std::string why) { return {std::nullopt, std::move(why)}; }

std::string shown(char ch) {
  // Control characters and bytes outside ASCII would not print alone, so the message doesn't quote
  // them.
  if (ch > ' ' && ch < 127) return std::string("\"") + ch + "\"";
  return "a sign";
}
}  // namespace

// Both sizes must come from the same level: 16 x 15 exists at level 60, but 16 x 8 at none.
bool mazeHasGrid(int sizeX, int sizeZ) {
  for (int level = 1; level <= kLastLevel; ++level)
    if (Core::XsizeForLevel(level) == sizeX && Core::ZsizeForLevel(level) == sizeZ) return true;
  return false;
}

std::string challengeCodeText(const ChallengeCode& c) {
  BitWriter w;
  w.put(ChallengeCode::kVersion, kVersionBits);
  w.put(c.game == ChallengeCode::Game::Tower ? 1 : 0, 1);
  w.put(c.seed, 32);
  if (c.game == ChallengeCode::Game::Maze) {
    w.put(static_cast<std::uint64_t>(capped(c.sizeX - 10, 7)), 3);
    w.put(static_cast<std::uint64_t>(capped(c.sizeZ - 8, 7)), 3);
    w.put(c.gentleWalk ? 1 : 0, 1);
    // Fills the maze's fields up to the tower's 5 + 1 + 3 = 9 bits, so that the count starts at
    // the same bit for both games.
    w.put(0, 2);
  } else {
    w.put(static_cast<std::uint64_t>(capped(c.floors - ChallengeCode::kMinFloors, 31)), 5);
    w.put(c.mode == 0 ? 0 : 1, 1);
    w.put(static_cast<std::uint64_t>(capped(c.design, 7)), 3);
  }
  w.put(static_cast<std::uint64_t>(capped(c.count, ChallengeCode::kMostCount)), kCountBits);
  w.put(static_cast<std::uint64_t>(capped(c.tenths, ChallengeCode::kMostTenths)), kTenthsBits);
  std::vector<int> values = w.chars();
  values.push_back(checkValue(values));
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0 && i % 5 == 0) text += '-';
    text += kAlphabet[static_cast<std::size_t>(values[i])];
  }
  return text;
}

ChallengeReading readChallengeCode(std::string_view text) {
  if (text.size() > kLongestInput) return refused("That is too long for a challenge code");
  std::vector<int> values;
  for (char ch : text) {
    if (ch == ' ' || ch == '-' || ch == '.' || ch == '\t') continue;
    const int v = valueOf(ch);
    if (v < 0) return refused(shown(ch) + " is not in a challenge code: it has only digits and letters");
    values.push_back(v);
  }
  if (values.empty()) return refused("Type or paste a challenge code");
  if (values.size() < 2) return refused("Check the code: it is too short");
  const int check = values.back();
  values.pop_back();
  // Tested before the version, so that a typing slip isn't reported as a newer code.
  if (checkValue(values) != check) return refused("Check the code: a character is wrong, missing or extra");
  // The version is the top three bits of the first value. It is judged before the length, so a
  // later version with another length still gets the update message.
  const int version = values.front() >> 2;
  if (version > ChallengeCode::kVersion) return refused("This code was made by a newer Twinplay: update to play it");
  if (version == 0) return refused("That is not a challenge code");
  if (values.size() != static_cast<std::size_t>(kDataChars))
    return refused("Check the code: it should have " + std::to_string(kCodeChars) + " characters, not " +
                   std::to_string(values.size() + 1));

  BitReader r(values);
  r.take(kVersionBits);
  ChallengeCode c;
  c.game = r.take(1) == 1 ? ChallengeCode::Game::Tower : ChallengeCode::Game::Maze;
  c.seed = static_cast<std::uint32_t>(r.take(32));
  if (c.game == ChallengeCode::Game::Maze) {
    c.sizeX = 10 + static_cast<int>(r.take(3));
    c.sizeZ = 8 + static_cast<int>(r.take(3));
    c.gentleWalk = r.take(1) == 1;
    // Unused bits must be 0, so one challenge can't be read from several different codes.
    if (r.take(2) != 0) return refused("That is not a challenge code");
  } else {
    c.floors = ChallengeCode::kMinFloors + static_cast<int>(r.take(5));
    c.mode = static_cast<int>(r.take(1));
    c.design = static_cast<int>(r.take(3));
  }
  c.count = static_cast<int>(r.take(kCountBits));
  c.tenths = static_cast<int>(r.take(kTenthsBits));
  if (r.take(1) != 0) return refused("That is not a challenge code");
  if (c.game == ChallengeCode::Game::Maze) {
    if (!mazeHasGrid(c.sizeX, c.sizeZ))
      return refused("This code asks for a maze of " + std::to_string(c.sizeX) + " x " + std::to_string(c.sizeZ) +
                     ", which the game does not have");
    if (c.count < 1) return refused("This code's result can't be: a maze takes at least one swipe");
  } else {
    // Five bits reach 10 + 31 = 41 floors, more than a tower may have.
    if (c.floors > ChallengeCode::kMaxFloors)
      return refused("This code asks for a tower of " + std::to_string(c.floors) + " floors; a tower has " +
                     std::to_string(ChallengeCode::kMinFloors) + " to " + std::to_string(ChallengeCode::kMaxFloors));
    if (c.design >= ChallengeCode::kDesigns)
      return refused("This code asks for tower design " + std::to_string(c.design + 1) +
                     ", which the game does not have");
  }
  return {c, {}};
}
