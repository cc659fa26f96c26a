/*
 * Checks the level-dependent maze size and the skin colours. The size is worked out from the level
 * stored under LVL, so each case writes that key before it asks. The colour depends only on the
 * skin number passed in.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "platform/prefs/pref_store.h"

namespace {

class MazeRules : public ::testing::Test {
 protected:
  void SetUp() override { tp::installPrefs(tp::PrefStore::openInMemory()); }
};

TEST_F(MazeRules, GridSizeFollowsTheLevelAndStopsGrowingAtSixty) {
  struct Case {
    int level, x, z;
  };
  // The table fits x = 10 + level / 10 and z = 8 + level / 8 in whole numbers, with the level
  // capped at 60. Level 24 gives 12 and 11, and level 500 gives the same 16 and 15 as level 60.
  const Case cases[] = {
      {1, 10, 8},   {7, 10, 8},   {8, 10, 9},   {9, 10, 9},   {10, 11, 9},  {15, 11, 9},  {16, 11, 10},
      {19, 11, 10}, {20, 12, 10}, {24, 12, 11}, {31, 13, 11}, {32, 13, 12}, {39, 13, 12}, {40, 14, 13},
      {47, 14, 13}, {48, 14, 14}, {55, 15, 14}, {56, 15, 15}, {59, 15, 15}, {60, 16, 15}, {61, 16, 15},
      {500, 16, 15},
  };
  for (const Case& c : cases) {
    tp::prefs().setInt("LVL", c.level);
    EXPECT_EQ(Core::GetXsize(), c.x) << "level " << c.level;
    EXPECT_EQ(Core::GetZsize(), c.z) << "level " << c.level;
  }
}

TEST_F(MazeRules, InitialSizesAreThoseOfLevelOne) {
  tp::prefs().setInt("LVL", 1);
  EXPECT_EQ(Core::InitialX(), Core::GetXsize());
  EXPECT_EQ(Core::InitialZ(), Core::GetZsize());
}

TEST_F(MazeRules, SkinColourTableIsIndexedBySkinMinusOne) {
  const tp::Color fallback{0.2028302f, 0.5354475f, 1, 1};
  struct Case {
    int skin;
    tp::Color color;
  };
  // Skins 1 to 14 have entries, and 14 repeats the colour of 1. Zero, negative numbers and 15 fall
  // outside and get the fallback.
  const Case cases[] = {
      {1, {1, 0.2121383f, 0.2039216f, 1}},
      {2, {0, 0.6886792f, 0.04695979f, 1}},
      {6, {0.4198113f, 0.6981238f, 1, 1}},
      {9, {0.7927723f, 1, 0.2f, 1}},
      {13, {0.9811321f, 0.5f, 0.15f, 1}},
      {14, {1, 0.2121383f, 0.2039216f, 1}},
      {0, fallback},
      {-3, fallback},
      {15, fallback},
  };
  for (const Case& c : cases) EXPECT_EQ(Core::GetSkinColor(c.skin), c.color) << "skin " << c.skin;
}

}  // namespace
