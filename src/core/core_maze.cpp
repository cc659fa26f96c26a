/*
 * Works out the maze's grid from the level and looks up the trail colour of a skin. The size rules
 * also decide, through mazeHasGrid, which maze codes are accepted, so changing them can make codes
 * already shared unreadable.
 */
#include <algorithm>
#include <array>

#include "core/core.h"
#include "platform/prefs/pref_store.h"

namespace {
constexpr int kLastGrowingLevel = 60;

int capped(int level) { return std::min(level, kLastGrowingLevel); }

// Skins 1..14; index = skin - 1.
constexpr std::array<tp::Color, 14> kSkinColors = {{
    {1, 0.2121383f, 0.2039216f, 1},
    {0, 0.6886792f, 0.04695979f, 1},
    {1, 0.8855017f, 0, 1},
    {0.6193925f, 0.2877358f, 1, 1},
    {1, 0.5990566f, 0.8176889f, 1},
    {0.4198113f, 0.6981238f, 1, 1},
    {1, 1, 1, 1},
    {1, 0.8192954f, 0.6745283f, 1},
    {0.7927723f, 1, 0.2f, 1},
    {0.9811321f, 0.5f, 0.15f, 1},
    {1, 1, 1, 1},
    {1, 0.2121383f, 0.2039216f, 1},
    {0.9811321f, 0.5f, 0.15f, 1},
    {1, 0.2121383f, 0.2039216f, 1},
}};
constexpr tp::Color kDefaultSkinColor{0.2028302f, 0.5354475f, 1, 1};
}  // namespace

int Core::GetXsize() { return XsizeForLevel(tp::prefs().getInt("LVL")); }
int Core::GetZsize() { return ZsizeForLevel(tp::prefs().getInt("LVL")); }
// Integer division makes the sizes grow in steps: level 25 gives 2 + 10 = 12 by 3 + 8 = 11.
int Core::XsizeForLevel(int level) { return capped(level) / 10 + 10; }
int Core::ZsizeForLevel(int level) { return capped(level) / 8 + 8; }
int Core::InitialX() { return 10; }
int Core::InitialZ() { return 8; }

tp::Color Core::GetSkinColor(int skinIndex) {
  const int row = skinIndex - 1;
  // Skin 0 and those above 14 fall outside the table.
  if (row < 0 || row >= static_cast<int>(kSkinColors.size())) return kDefaultSkinColor;
  return kSkinColors[static_cast<std::size_t>(row)];
}
