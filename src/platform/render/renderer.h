#pragma once
// The drawing system of a World. Each frame (in draw) it works out which renderers an
// active camera sees, then, when it has a GPU context, draws the scene of every camera
// in depth order, the overlay layers, and shows the frame.
//
//   world.addSystem<tp::Renderer>(tp::RendererOptions{...});
//
// A frame that would come out as the last one drawn (frame_signature.h) is not drawn
// again: a still screen costs its gathering only, and the window keeps showing it. A
// frame whose overlay alone changed draws the overlay over the kept 3-D picture.
//
// Windowed: a resizable window with a GL 3.3 core, ES 3.0 or WebGL2 context; the screen
// size follows the window's drawable size. Headless: no window and no GPU work, unless
// a screenshot path is given; then frames are drawn into an offscreen context so the
// last one can be written. Visibility is worked out the same way in every mode.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/damage_tracker.h"
#include "platform/render/frame_signature.h"
#include "platform/render/overlay.h"

namespace tp {

class GlSurface;
class GpuCache;
class OverlayPass;
class RenderTarget;
class ScenePass;

// Auto: high on a hardware GPU, low on a software rasteriser. Low leaves ambient
// occlusion out (on a software rasteriser it is a large share of a frame).
enum class RenderQuality { Auto, Low, High };

// Renderer names (GL_RENDERER) that mean the frames are drawn by the CPU.
bool isSoftwareRenderer(const std::string& description);
// Whether ambient occlusion is drawn, for the asked quality on this renderer.
bool occlusionFor(RenderQuality quality, bool software);

struct RendererOptions {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title = "Twinplay";
  bool vsync = true;
  std::string screenshotPath;  // headless: non-empty makes frames drawn offscreen
  // Below 0: 4 on a hardware GPU, none on a software rasteriser (where it doubles the
  // cost of a frame).
  int msaaSamples = -1;
  int shadowMapSize = 1024;    // 0: no shadows
  float ambientOcclusion = 0.65f;  // darkening under and beside taller things; 0: off
  RenderQuality quality = RenderQuality::Auto;
  Color clearColor = Color::hex(0xeae6f2);  // behind everything when no camera clears
};

struct RenderStats {
  long long framesDrawn = 0;  // frames that reached the GPU
  long long framesUnchanged = 0;  // frames that showed what the last one drew, so were not drawn
  long long scenesKept = 0;       // frames drawn over the last 3-D picture: the overlay alone changed
  long long scenesPatched = 0;    // frames that drew only the changed part of the 3-D picture again
  long long pixelsPatched = 0;    // over those frames
  int visibleRenderers = 0;   // in the last frame
  int drawCalls = 0;          // in the last frame
};

class Renderer : public System {
 public:
  // Draws the World that is current when it is made.
  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void beginFrame() override;
  void draw() override;

  // Drawn over the 3-D scene, and cleared after each frame.
  Overlay& overlay() { return overlay_; }
  // Drawn after the first camera clears and before the 3-D scene (backgrounds).
  Overlay& backdrop() { return backdrop_; }

  // The last drawn frame, RGBA rows from the top; empty without one.
  std::vector<std::uint8_t> readFrame();
  // Writes the last drawn frame as a PNG; false (logged) without one.
  bool writeScreenshot(const std::string& path);
  // Blocks until the GPU has finished the frames asked of it (benchmarks).
  void finish();
  // The app is closing: the window goes off the screen now, before the saving and the
  // tearing down; the last frame stays readable for a screenshot.
  void hideWindow();
  // Casters that stand still stay drawn in the shadow and height maps and only what
  // moves is drawn again (the default); false draws every caster into them whenever
  // one changes, to compare against.
  void setKeepStillCasters(bool keep);
  // On a surface without multisampling, a frame where little changed draws only the
  // part of the 3-D picture that changed over the kept one (the default); false draws
  // every frame whole, to compare against.
  void setPatchScenes(bool patch);
  // The next draw draws the whole frame again, even if nothing in it changed.
  void invalidate() { invalidated_ = true; }

  bool hasGpu() const { return gpuReady_; }
  // Frames a second the window's display shows (60 when unknown or without a window).
  int refreshRate() const;
  bool windowed() const;
  const std::string& gpuDescription() const { return description_; }
  const RendererOptions& options() const { return options_; }
  const RenderStats& stats() const { return stats_; }

 private:
  void openGpu();
  // The GL objects drawing needs, on the current surface.
  void makePasses();
  void remakePasses();
  void syncScreenSize();
  // False when nothing could be drawn. `keptScene`: only the overlay needs drawing.
  bool drawFrame(const struct SceneView& view, bool keptScene);
  // The part of the 3-D picture this frame changes, when it can be drawn alone.
  std::optional<ScreenRect> damageOf(const struct SceneView& view);
  // `clip`: only that part of the picture.
  void drawScene(const struct SceneView& view, const ScreenRect* clip);

  World& world_;
  RendererOptions options_;
  Overlay overlay_, backdrop_;
  std::unique_ptr<GlSurface> surface_;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<OverlayPass> overlayPass_;
  bool gpuReady_ = false;
  bool frameReady_ = false;  // a drawn frame sits in the target
  FrameSignature drawnSignature_;  // of the frame in the target
  DamageTracker damage_;
  bool patchScenes_ = true;
  bool invalidated_ = false;
  int samples_ = 0;
  std::string description_;
  RenderStats stats_;
};

}  // namespace tp
