/*
 * Runs the program headless with no display for 120 frames and judges the PNG it writes by its
 * size, its number of distinct colours and the amount of title ink near the top. The stb_image
 * code is compiled here for the whole test program, so a second file defining its implementation
 * macro would clash at link time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "support/run_app.h"
#include "support/temp_dir.h"

namespace {

TEST(SplashScreenshot, HeadlessRunWithoutADisplayWritesAPictureOfTheSplash) {
  testing_support::TempDir dir;
  const std::string png = dir.file("splash.png");
  // No display: the headless renderer draws offscreen.
  auto run = testing_support::runApp(
      TWINPLAY_BINARY, {"--headless", "--frames", "120", "--data-dir", dir.file("data"), "--screenshot", png},
      {"DISPLAY=", "WAYLAND_DISPLAY="});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  int w = 0, h = 0, channels = 0;
  // The final 3 asks for RGB whatever the file holds, so the buffer is w * h * 3 bytes; `channels`
  // only reports the file's own count.
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "not a PNG: " << png;
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);

  std::set<unsigned> colours;
  int titlePixels = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 3;
      // Packs the three bytes into one 24-bit number, so the set's size is the count of distinct
      // colours.
      colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
      // The title's ink (#5b4b8a) in the top third of the picture.
      if (y < h / 3 && std::abs(p[0] - 0x5b) < 24 && std::abs(p[1] - 0x4b) < 24 && std::abs(p[2] - 0x8a) < 24)
        ++titlePixels;
    }
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 500u) << "a blank or flat picture";
  EXPECT_GT(titlePixels, 3000) << "the title is missing";
}

}  // namespace
