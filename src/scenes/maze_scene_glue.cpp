#include "scenes/maze_scene_glue.h"

#include <cmath>
#include <string>

#include "maze/camera_fit.h"
#include "maze/clear_spot.h"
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
  // As the swipes: the screen shows the grid turned a quarter (world -x at the top).
  for (Binding b : {Binding{tp::Key::Up, Direction::Left}, Binding{tp::Key::Down, Direction::Right},
                    Binding{tp::Key::Right, Direction::Down}, Binding{tp::Key::Left, Direction::Up}})
    if (tp::Input::keyDown(b.key)) input->Move(static_cast<int>(b.d));
}

void MazeTapToPanel::frameTick() {
  if (!mg) return;
  for (const tp::Touch& t : tp::Input::touches())
    if (t.phase == tp::TouchPhase::Began && !tp::Input::isOverUi(t.fingerId)) mg->ShowCompletedPanelNow();
}

void MazeCameraRefit::afterFrameTick() {
  if (!mg) return;
  const int w = tp::Screen::width(), h = tp::Screen::height();
  std::vector<tp::Rect> elements = camera_fit::elementRects(mg->uiOverGrid);
  const bool changed = width_ != 0 && (w != width_ || h != height_ || elements != elements_);
  width_ = w;
  height_ = h;
  elements_ = std::move(elements);
  if (changed) mg->RefitCamera();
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
  if (input && !input->MyPaths.empty()) {
    object().setActive(false);  // the player has found out
    return;
  }
  tp::Camera* cam = tp::Camera::main();
  auto* rect = bubble->get<tp::UiRect>();
  tp::Canvas* canvas = nullptr;
  for (tp::SceneObject* o = bubble; o && !canvas; o = o->parent()) canvas = o->get<tp::Canvas>();
  if (!cam || !rect || !canvas || !mg) return;
  bubble->setActive(true);
  // Beside the grid, clear of its colour cells and of the bars, as near the glowing wall as that allows.
  const float scale = canvas->scaleFactor();
  const tp::Vec3 wall = cam->worldToScreenPoint(object().position());
  const tp::Rect screen{0, 0, static_cast<float>(tp::Screen::width()), static_cast<float>(tp::Screen::height())};
  const tp::Vec2 at = clearSpotBeside(screen, camera_fit::screenRectOf(*cam, mg->gridBounds()),
                                      camera_fit::elementRects(mg->uiOverGrid), rect->sizeDelta * scale,
                                      {wall.x, wall.y}, 12 * scale);
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = at / scale;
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
  const mapGenerator* g = mg;
  const float cx = g ? 0.5f * (g->sizeX - 1) : 4.5f, cz = g ? 0.5f * (g->sizeZ - 1) : 3.5f;
  const float radius = g ? 0.32f * static_cast<float>(std::min(g->sizeX, g->sizeZ)) : 3;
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
