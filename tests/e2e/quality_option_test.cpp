// --quality picks whether ambient occlusion is drawn; by default it follows the renderer.
#include <gtest/gtest.h>

#include <stb/stb_image.h>  // implemented once in this program, by the splash screenshot test

#include <map>

#include "platform/render/renderer.h"
#include "support/run_app.h"
#include "support/temp_dir.h"

namespace {

using testing_support::runApp;

TEST(QualityOption, LowLeavesOcclusionOutAndAutoFollowsTheRenderer) {
  testing_support::TempDir dir;
  std::map<std::string, std::vector<unsigned char>> pictures;
  std::string output;
  for (const char* quality : {"low", "high", "auto"}) {
    const std::string png = dir.file(std::string(quality) + ".png");
    auto run = runApp(TWINPLAY_BINARY,
                      {"maze", "--headless", "--frames", "24", "--seed", "4", "--data-dir", dir.file(quality),
                       "--quality", quality, "--screenshot", png, "--verbose"},  // verbose: the renderer's line
                      {"DISPLAY=", "WAYLAND_DISPLAY="});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    output = run.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << png;
    pictures[quality].assign(data, data + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(data);
  }
  // Occlusion only darkens: the high picture is darker, and the same elsewhere.
  long long darker = 0, lighter = 0;
  const auto &low = pictures["low"], &high = pictures["high"];
  ASSERT_EQ(low.size(), high.size());
  for (std::size_t i = 0; i < low.size(); ++i) {
    darker += high[i] + 2 < low[i] ? 1 : 0;
    lighter += high[i] > low[i] + 2 ? 1 : 0;
  }
  EXPECT_GT(darker, 2000) << "no ambient occlusion on the high setting";
  EXPECT_LT(lighter, darker / 50);
  const bool software = tp::isSoftwareRenderer(output);
  EXPECT_EQ(pictures["auto"], software ? low : high) << output;
}

TEST(QualityOption, AnUnknownQualityIsABadArgument) {
  auto run = runApp(TWINPLAY_BINARY, {"--quality", "ultra"});
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--quality"), std::string::npos) << run.output;
}

}  // namespace
