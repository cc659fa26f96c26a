#pragma once
// GLSL ES 3.00 sources of the renderer's programs, without their version line.
namespace tp::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kHeightFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kTrailVertex;
extern const char* const kTrailFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayShapeFragment;
extern const char* const kOverlayGlyphFragment;

}  // namespace tp::shaders
