/*
 * Checks a texture's pixels in memory, without a GPU: how they are stored, what happens outside
 * the edges, and how the version number rises when they change.
 */
#include <gtest/gtest.h>

#include "platform/render/texture.h"

namespace {

using tp::Color;

TEST(Texture, PixelsRoundTripFromTheBottomLeft) {
  tp::Texture t(1, 2, Color::black());
  t.setPixel(0, 0, Color(1, 0, 0, 1));     // bottom
  t.setPixel(0, 1, Color(0, 0, 1, 0.5f));  // top
  EXPECT_EQ(t.pixel(0, 0), Color(1, 0, 0, 1));
  Color top = t.pixel(0, 1);
  EXPECT_NEAR(top.b, 1, 1e-6f);
  // A byte cannot hold exactly one half, so a step of 1/255 is allowed.
  EXPECT_NEAR(top.a, 0.5f, 1.0f / 255);
  // Rows are stored bottom row first, four bytes a pixel.
  ASSERT_EQ(t.rgba().size(), 8u);
  EXPECT_EQ(t.rgba()[0], 255);
  // The second pixel starts at byte 4, so byte 6 is its blue.
  EXPECT_EQ(t.rgba()[6], 255);
}

TEST(Texture, OutsideIsIgnoredAndReadsClear) {
  tp::Texture t(3, 3, Color::white());
  // One step past each of the four sides.
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, -1}, std::pair{0, 3}}) {
    t.setPixel(x, y, Color(1, 0, 0));
    EXPECT_EQ(t.pixel(x, y), Color::clear());
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(t.pixel(x, y), Color::white());
}

TEST(Texture, ChangesAreMarkedForUpload) {
  tp::Texture t(2, 2);
  auto v = t.version();
  t.setPixel(1, 1, Color(0, 1, 0));
  t.apply();
  EXPECT_GT(t.version(), v);
  v = t.version();
  t.fill(Color(0.2f, 0.2f, 0.2f));
  EXPECT_GT(t.version(), v);
  EXPECT_NEAR(t.pixel(1, 1).r, 0.2f, 1.0f / 255);
  // Sizes below 1 are raised to 1.
  tp::Texture tiny(0, -4);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
}

}  // namespace
