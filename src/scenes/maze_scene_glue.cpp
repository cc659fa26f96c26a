/*
 * Ties the maze to its surroundings by polling: the behaviours read the generator, the controls
 * and the stored points as they tick instead of being notified. MazeIntro is the one that runs as
 * a routine, waiting for the layout before it shows the banner and starts the controls. The flag
 * WaitingMap links the pieces, since it lets the intro begin and keeps the offers hidden.
 * FlowerGrow and CellTint act once, when they are created.
 */
#include "scenes/maze_scene_glue.h"

#include <cmath>
#include <string>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

void MazeIntro::start() { startRoutine(introduce()); }

// A null mg or input keeps the wait's condition false, so the banner would never show and the ball
// would never be released.
tp::Routine MazeIntro::introduce() {
  // In watch mode the walk takes a while and may need several attempts; the banner
  // waits for the last one to be laid out.
  co_await tp::waitUntil([this] { return mg && input && mg->layoutFinished() && input->WaitingMap; });
  if (banner) banner->setActive(true);
  co_await tp::waitSeconds(seconds);
  if (banner) banner->setActive(false);
  if (mg) mg->StartGameControls();
}

void MazeKeys::frameTick() {
  // MazePause disables the controls while time stands still; keys pressed then are dropped, not
  // saved for later.
  if (!input || !input->enabled()) return;
  struct Binding {
    tp::Key key;
    Direction d;
  };
  // Directions are named after the grid, which lies a quarter turn from the screen: the Up key
  // sends Left and the Right key sends Down. Two keys pressed in one frame send two moves, in this
  // order.
  for (Binding b : {Binding{tp::Key::Up, Direction::Left}, Binding{tp::Key::Down, Direction::Right},
                    Binding{tp::Key::Right, Direction::Down}, Binding{tp::Key::Left, Direction::Up}})
    if (tp::Input::keyDown(b.key)) input->Move(static_cast<int>(b.d));
}

void MazeCameraRefit::afterFrameTick() {
  const int w = tp::Screen::width(), h = tp::Screen::height();
  // A width of 0 means no frame has been seen yet, so the first tick only records the size.
  const bool resized = width_ != 0 && (w != width_ || h != height_);
  width_ = w;
  height_ = h;
  if (!resized || !camera) return;
  std::vector<const tp::MeshRenderer*> markers;
  for (tp::SceneObject* m : tp::findAllWithTag("transpHelper"))
    if (const auto* r = m->get<tp::MeshRenderer>()) markers.push_back(r);
  if (markers.size() < 2) return;  // the level's fit has not placed them yet
  tp::SceneObject& rig = camera->object();
  // Testing a height also moves the rig there, with x and z kept, so the camera ends wherever the
  // last call put it.
  const auto fits = [&](float y) {
    rig.setPosition({rig.position().x, y, rig.position().z});
    for (const tp::MeshRenderer* r : markers)
      if (!camera->sees(r->bounds())) return false;
    return true;
  };
  // Higher always sees more: halve the range between a height that fits and one that doesn't.
  float low = 0.5f, high = 400;
  if (!fits(high)) return;
  // The first middle is 200.25. Forty halvings shrink the range of 399.5 below what a float can
  // tell apart.
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (low + high);
    (fits(mid) ? high : low) = mid;
  }
  // The last height tried may have been one that failed, so the rig goes back to the lowest one
  // known to fit.
  fits(high);
}

void MazeInPlayOffer::afterFrameTick() {
  if (offer && input) offer->setActive(!input->WaitingMap);
}

void MazePointsLabel::afterFrameTick() {
  if (label) label->text = std::to_string(tp::prefs().getInt("POINTS"));
}

void SwipeHintLabel::becameActive() {
  if (bubble) bubble->setActive(true);
}

// Walls of discarded attempts hide the bubble as they go; the standing hint shows it again.
void SwipeHintLabel::becameInactive() {
  if (bubble) bubble->setActive(false);
}

void SwipeHintLabel::afterFrameTick() {
  if (!bubble) return;
  if (controls::instance && !controls::instance->MyPaths.empty()) {
    // Switching this object off also hides the bubble, through becameInactive.
    object().setActive(false);  // the player has found out
    return;
  }
  tp::Camera* cam = tp::Camera::main();
  auto* rect = bubble->get<tp::UiRect>();
  tp::Canvas* canvas = nullptr;
  for (tp::SceneObject* o = bubble; o && !canvas; o = o->parent()) canvas = o->get<tp::Canvas>();
  if (!cam || !rect || !canvas) return;
  bubble->setActive(true);
  const tp::Vec3 screen = cam->worldToScreenPoint(object().position() + tp::Vec3{0, 0.6f, 0});
  // Anchored to the screen's bottom left corner, the bubble can take the projected point as its
  // position. That point is in pixels and is divided by the canvas scale: at a scale of 0.5, pixel
  // 270 becomes 540 units.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = tp::Vec2{screen.x, screen.y} / canvas->scaleFactor() + tp::Vec2{0, 110};
}

void FlowerGrow::created() {
  // The full size has to be read before the scale is set to zero, or the flower would grow to
  // nothing.
  const tp::Vec3 full = object().localScale();
  object().setLocalScale({0, 0, 0});
  tp::Tween::scaleTo(object(), full, seconds);
}

void ButterflyFlight::frameTick() {
  time_ += tp::Time::deltaTime();
  const mapGenerator* g = mapGenerator::instance;
  // Cells run from 0 to size - 1, so a grid 10 wide is centred on 4.5. Without a generator the
  // values are those of a 10 by 8 grid.
  const float cx = g ? 0.5f * (g->sizeX - 1) : 4.5f, cz = g ? 0.5f * (g->sizeZ - 1) : 3.5f;
  const float radius = g ? 0.32f * static_cast<float>(std::min(g->sizeX, g->sizeZ)) : 3;
  // speed counts turns per second: 0.5 gives one lap in two seconds. phase sets butterflies apart
  // on the same circle.
  const float a = phase + time_ * speed * 2 * tp::kPi;
  const tp::Vec3 at{cx + radius * std::cos(a), height + 0.35f * std::sin(a * 3 + phase), cz + radius * std::sin(a)};
  object().setPosition(at);
  // Heading along the circle: the tangent of the angle.
  object().setRotation(tp::Quat::lookRotation({-std::sin(a), 0, std::cos(a)}));
  if (tp::SceneObject* wings = object().child(0))
    wings->setLocalScale({0.6f + 0.4f * std::fabs(std::sin(time_ * 11 + phase)), 1, 1});
}

void CellTint::created() {
  if (palette.empty()) return;
  auto* look = object().get<tp::MeshRenderer>();
  if (!look) return;
  const tp::Vec3 p = object().position();
  // Cells with the same x + z share a colour, so (2, 3) and (3, 2) are both in band 5. The
  // position must be set before created() runs.
  const int band = static_cast<int>(std::lround(p.x + p.z));
  const int n = static_cast<int>(palette.size());
  // The remainder of a negative number is negative in C++. With 7 colours, band -1 gives -1, then
  // 6 after adding 7, a valid index.
  look->setSharedMaterial(palette[static_cast<std::size_t>(((band % n) + n) % n)]);
}
