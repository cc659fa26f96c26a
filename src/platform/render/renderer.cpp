/*
 * Gathers what the cameras see each frame and, with a working GL context, picks the cheapest way
 * to show it: no drawing when the frame's signature matches the last drawn one, the overlay over
 * the kept scene when it alone changed, a patch inside a damage rectangle, or the whole scene.
 * Construction opens a surface and builds the passes; if either fails, gpuReady_ stays false and
 * draw still gathers and counts. The overlay and backdrop are cleared at the end of each draw, so
 * they have to be filled again for every frame.
 */
#include "platform/render/renderer.h"

#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/frame_heap.h"
#include "platform/render/gl_surface.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/hash_mix.h"
#include "platform/render/light.h"
#include "platform/render/overlay_pass.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_target.h"
#include "platform/render/scene_pass.h"
#include "platform/render/scene_view.h"
#include "platform/render/screen.h"

namespace tp {
namespace {

// Without a light in the scene: a warm sun from above, front left.
LightSetup defaultLight() {
  // Everything but the direction comes from a default-made Light, so changing its defaults also
  // changes scenes that have no light.
  Light l;
  return {Quat::euler(52, -35, 0) * Vec3::forward(), l.color, l.intensity, l.ambientSky, l.ambientGround,
          l.shadowStrength};
}

LightSetup lightOf(const Light* light) {
  if (!light) return defaultLight();
  return {light->direction(), light->color, light->intensity, light->ambientSky, light->ambientGround,
          light->shadowStrength};
}

}  // namespace

bool isSoftwareRenderer(const std::string& description) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (description.find(name) != std::string::npos) return true;
  return false;
}

// High keeps occlusion even on a software renderer; Auto gives it up there, and Low everywhere.
bool occlusionFor(RenderQuality quality, bool software) {
  return quality == RenderQuality::High || (quality == RenderQuality::Auto && !software);
}

Renderer::Renderer(RendererOptions options) : world_(World::current()), options_(std::move(options)) {
  Screen::setSize(options_.width, options_.height);
  // Headless without a screenshot path opens no surface, so gpuReady_ stays false and draw only
  // gathers, counts and clears.
  if (!options_.headless || !options_.screenshotPath.empty()) openGpu();
}

Renderer::~Renderer() {
  // GL objects go before their context.
  if (surface_) surface_->makeCurrent();
  // The passes refer to the cache, so they go before it; the surface goes last because the GL
  // names of the others are deleted in its context.
  overlayPass_.reset();
  scene_.reset();
  target_.reset();
  cache_.reset();
  surface_.reset();
}

void Renderer::openGpu() {
  std::string error;
  if (!options_.headless) {
    surface_ = GlSurface::openWindow(options_.title, options_.width, options_.height, options_.vsync, &error);
    if (!surface_) log::error("no window can be opened (" + error + "); running without one");
  }
  // Reached in headless mode and also when the window could not be opened.
  if (!surface_) surface_ = GlSurface::openOffscreen(options_.width, options_.height, &error);
  if (!surface_) {
    log::warning("no offscreen GL context (" + error + "); frames are not drawn");
    return;
  }
  makePasses();
}

void Renderer::makePasses() {
  surface_->makeCurrent();
  description_ = surface_->description();
  const bool software = isSoftwareRenderer(description_);
  if (software) keepHeapForFrames();
  const float occlusion = occlusionFor(options_.quality, software) ? options_.ambientOcclusion : 0.0f;
  cache_ = std::make_unique<GpuCache>();
  target_ = std::make_unique<RenderTarget>();
  scene_ = std::make_unique<ScenePass>(*cache_, surface_->isES(), options_.shadowMapSize, occlusion);
  overlayPass_ = std::make_unique<OverlayPass>(*cache_, surface_->isES());
  if (!scene_->ready() || !overlayPass_->ready()) {
    const std::string why = "shaders don't build: " + (scene_->ready() ? overlayPass_->error() : scene_->error());
    log::error(why);
    surface_->cannotDraw(why);
    overlayPass_.reset();
    scene_.reset();
    return;
  }
  // With -1 this gives 4 on hardware and 0 in software; 0 or more is taken as asked and cut to the
  // driver's limit in RenderTarget::ensure.
  samples_ = options_.msaaSamples >= 0 ? options_.msaaSamples : (software ? 0 : 4);
  std::string pacing;
  if (surface_->onScreen())
    pacing = std::string(surface_->vsync() ? ", vsync" : ", no vsync") + " at " + std::to_string(surface_->refreshRate()) +
             " Hz";
  log::info("drawing with " + description_ + ", " + std::to_string(samples_) + "x multisampling" + pacing);
  gpuReady_ = true;
  syncScreenSize();
}

bool Renderer::windowed() const { return surface_ && surface_->onScreen(); }
int Renderer::refreshRate() const { return windowed() ? surface_->refreshRate() : 60; }

void Renderer::syncScreenSize() {
  if (!windowed()) return;  // headless keeps the size it was given (tests may set another)
  int w = 0, h = 0;
  surface_->drawableSize(&w, &h);
  Screen::setSize(w, h);
}

void Renderer::beginFrame() { syncScreenSize(); }

// A context given back after it was lost holds none of the objects made before: the
// passes, the target and the copies of meshes and textures are made again (deleting
// the old names does nothing), and the next frame is drawn whole.
void Renderer::remakePasses() {
  log::info("the GL context was lost and is back; its objects are made again");
  // Both flags go down first: makePasses raises gpuReady_ only on success, and readFrame relies on
  // frameReady_ to know that the target exists.
  gpuReady_ = false;
  frameReady_ = false;
  overlayPass_.reset();
  scene_.reset();
  target_.reset();
  cache_.reset();
  damage_.forget();
  makePasses();
}

void Renderer::draw() {
  syncScreenSize();
  SceneView view = SceneView::gather(world_);
  stats_.visibleRenderers = 0;
  for (const RenderItem& item : view.items) stats_.visibleRenderers += item.visible ? 1 : 0;
  // Comes before the signatures are compared, since remaking clears frameReady_ and so rules out
  // reusing the last frame.
  if (surface_ && surface_->takeRestored()) remakePasses();
  if (gpuReady_ && !surface_->contextLost()) {
    const FrameSignature signature = frameSignature({view, backdrop_, overlay_, Screen::width(), Screen::height(),
                                                     options_.clearColor, world_.time()});
    // An exposed window needs its picture shown again even when both signatures match; drawFrame
    // then starts from the kept scene if there is one.
    const bool exposed = surface_->takeExposed();
    const bool sameScene = frameReady_ && !invalidated_ && signature.scene == drawnSignature_.scene;
    // With the old damage history, damageOf could still answer with a small rectangle, and the
    // frame would be patched instead of drawn whole.
    if (invalidated_) damage_.forget();
    invalidated_ = false;
    // The signature is stored only after a successful drawing, so a failed frame is not taken for
    // the one on show.
    if (sameScene && signature.overlay == drawnSignature_.overlay && !exposed)
      ++stats_.framesUnchanged;
    else if (drawFrame(view, sameScene))
      drawnSignature_ = signature;
  }
  // Cleared even when nothing was drawn, or the next frame's content would pile on top of this
  // one's.
  overlay_.clear();
  backdrop_.clear();
}

bool Renderer::drawFrame(const SceneView& view, bool keptScene) {
  int w = Screen::width(), h = Screen::height();
  surface_->makeCurrent();
  if (!target_->ensure(w, h, samples_)) return false;
  scene_->resetCounters();
  overlayPass_->resetCounters();
  // restoreScene fails under multisampling or after ensure rebuilt the buffers; the scene is then
  // drawn after all.
  if (keptScene && target_->restoreScene()) {
    ++stats_.scenesKept;
  } else {
    // Runs before damageOf, which asks the scene pass for its shadow and occlusion reach.
    scene_->prepare(view, lightOf(view.light));
    const std::optional<ScreenRect> damage = damageOf(view);
    if (damage && target_->restoreScene()) {
      drawScene(view, &*damage);
      // Kept before the overlay is drawn, so that the copy holds the scene alone. Only the patch
      // is copied, as the rest is already there.
      target_->keepScene(&*damage);
      ++stats_.scenesPatched;
      stats_.pixelsPatched += damage->area();
    } else {
      drawScene(view, nullptr);
      target_->keepScene();
    }
  }
  overlayPass_->draw(overlay_, w, h);

  target_->resolve();
  if (windowed()) {
    int ww = 0, wh = 0;
    surface_->drawableSize(&ww, &wh);
    target_->copyToWindow(ww, wh);
    surface_->present();
  } else {
    gl::Flush();
  }
  frameReady_ = true;
  ++stats_.framesDrawn;
  stats_.drawCalls = scene_->drawCalls() + overlayPass_->drawCalls();
  // Counts drawn frames only (120, 240 and so on), so a still screen triggers no collecting.
  if (stats_.framesDrawn % 120 == 0) cache_->collect();
  return true;
}

std::optional<ScreenRect> Renderer::damageOf(const SceneView& view) {
  // A multisampled picture can't be kept.
  if (!patchScenes_ || target_->samples() != 0) {
    damage_.forget();
    return std::nullopt;
  }
  const int w = Screen::width(), h = Screen::height();
  const LightSetup light = lightOf(view.light);
  const std::uint64_t backdrop = digestOf(backdrop_);
  // Size, clear colour, light and backdrop can alter pixels anywhere, not just around one item, so
  // they are hashed into one value for the tracker.
  HashMix surroundings;
  surroundings.add(&w, sizeof w);
  surroundings.add(&h, sizeof h);
  surroundings.add(&options_.clearColor, sizeof options_.clearColor);
  surroundings.add(&light, sizeof light);
  surroundings.add(&backdrop, sizeof backdrop);
  return damage_.update({view, w, h, surroundings.value(), scene_->shadowReach(), scene_->occlusionReach()});
}

void Renderer::drawScene(const SceneView& view, const ScreenRect* clip) {
  int w = Screen::width(), h = Screen::height();
  target_->bind();
  if (clip) {
    gl::Enable(GL_SCISSOR_TEST);
    // Corners become a size: x0 = 10 and x1 = 50 give a width of 40. The scissor also limits the
    // clears below, so the restored picture outside it survives.
    gl::Scissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
  }
  // glClear obeys the write masks, so a mask left off by earlier drawing would keep old colour or
  // depth.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  Color c = options_.clearColor;
  gl::ClearColor(c.r, c.g, c.b, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The backdrop goes behind the first camera's picture and the sky behind each
  // camera's: both are drawn after the opaque surfaces, at the far plane, so that only
  // the pixels no surface covers are shaded. A backdrop that hides the whole screen
  // hides the sky under it too.
  const bool backdropHidesSky = backdrop_.hidesScreen(w, h);
  bool backdropDrawn = false;
  for (const Camera* camera : view.cameras) {
    std::optional<Sky> sky;
    // Color wipes what earlier cameras drew. Gradient clears depth only, as the sky fills the
    // uncovered pixels. Depth keeps the colours and draws over them, and Nothing also lets earlier
    // surfaces hide new ones.
    switch (camera->clear) {
      case CameraClear::Color:
        gl::ClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Gradient:
        sky = Sky{camera->backgroundColor, camera->backgroundTop};
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Depth:
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Nothing:
        break;
    }
    const bool withBackdrop = !backdropDrawn;
    backdropDrawn = true;
    if (withBackdrop && backdropHidesSky) sky.reset();
    // The callback draws the sky first, so that a backdrop covering only part of the screen lies
    // over it.
    scene_->drawCamera(view, *camera, world_.time(), clip, [&] {
      if (sky) scene_->drawSky(*sky);
      if (withBackdrop) overlayPass_->draw(backdrop_, w, h, OverlayPass::Depth::FarPlane);
    });
  }
  // With no camera there are no surfaces to lie behind, so the backdrop goes straight over the
  // clear colour.
  if (!backdropDrawn) overlayPass_->draw(backdrop_, w, h);
  // Blits obey the scissor too, so leaving it on would crop the copies made by keepScene and
  // resolve.
  gl::Disable(GL_SCISSOR_TEST);
}

void Renderer::setPatchScenes(bool patch) {
  patchScenes_ = patch;
  invalidate();
}

void Renderer::setKeepStillCasters(bool keep) {
  if (scene_) scene_->setKeepStillCasters(keep);
  invalidate();  // the maps are drawn another way
}

void Renderer::hideWindow() {
  if (surface_) surface_->hide();
}

void Renderer::finish() {
  if (!gpuReady_) return;
  surface_->makeCurrent();
  gl::Finish();
}

// frameReady_ implies that target_ exists: it is set only after a drawing and cleared before
// remakePasses drops the target.
std::vector<std::uint8_t> Renderer::readFrame() {
  if (!frameReady_) return {};
  surface_->makeCurrent();
  return target_->readPixels();
}

bool Renderer::writeScreenshot(const std::string& path) {
  if (!frameReady_) {
    log::warning("no frame has been drawn, so no screenshot is written to " + path);
    return false;
  }
  surface_->makeCurrent();
  std::vector<std::uint8_t> pixels = target_->readPixels();
  if (const std::string why = writePng(path, target_->width(), target_->height(), pixels); !why.empty()) {
    log::error("the screenshot can't be written to " + path + ": " + why);
    return false;
  }
  log::info("screenshot written to " + path);
  return true;
}

}  // namespace tp
