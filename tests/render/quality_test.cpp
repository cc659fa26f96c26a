/*
 * Checks the two plain functions behind the quality choice, without a renderer or a GL context:
 * one judges a driver's description by its text, the other turns a quality setting and that
 * verdict into whether occlusion is drawn.
 */
#include <gtest/gtest.h>

#include "platform/render/renderer.h"

namespace {

TEST(RenderQuality, SoftwareRasterisersAreToldByTheirRendererName) {
  // The names may stand anywhere in the text, as in "Mesa swrast". An empty description counts as
  // hardware.
  struct Case {
    const char* description;
    bool software;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Mesa swrast", true}, Case{"Google SwiftShader", true},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"AMD Radeon RX 6600", false},
                        Case{"", false}})
    EXPECT_EQ(tp::isSoftwareRenderer(c.description), c.software) << c.description;
}

TEST(RenderQuality, OcclusionIsOffOnlyWhereLowOrAutoOnASoftwareRasteriser) {
  using tp::RenderQuality;
  // Only Auto looks at the software flag. High and Low give the same answer for both of its
  // values.
  struct Case {
    RenderQuality quality;
    bool software;
    bool occlusion;
  };
  for (const Case& c : {Case{RenderQuality::Auto, true, false}, Case{RenderQuality::Auto, false, true},
                        Case{RenderQuality::Low, false, false}, Case{RenderQuality::Low, true, false},
                        Case{RenderQuality::High, true, true}, Case{RenderQuality::High, false, true}})
    EXPECT_EQ(tp::occlusionFor(c.quality, c.software), c.occlusion)
        << static_cast<int>(c.quality) << " software " << c.software;
}

}  // namespace
