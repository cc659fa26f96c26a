/*
 * Fits the splash pictures into the space the title and rows leave free, and does so again
 * whenever the screen size or safe insets change. The column is placed first, at the left on a
 * wide screen and centred on a tall one, because the free room is measured from where it ends up.
 * The camera is then moved along its view and sideways until the pictures are as large as that
 * room allows, within fixed limits of its starting distance.
 */
#include "scenes/splash_choice_layout.h"

#include <algorithm>

#include "maze/camera_fit.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace {
constexpr float kColumnMargin = 40;  // reference units between the column and the screen's edge
constexpr float kGapPoints = 12;     // between the pictures and the interface
constexpr float kNearest = 0.6f, kFarthest = 3;  // of the scene's distance, the range the camera may take

tp::Rect shrunk(const tp::Rect& r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

// An empty rectangle never counts as inside, so pictures that yield no area cannot pass as a fit.
bool inside(const tp::Rect& r, const tp::Rect& in) {
  return r.w > 0 && r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}
}  // namespace

void SplashChoiceLayout::afterFrameTick() {
  const tp::Screen::Insets in = tp::Screen::safeInsets();
  if (tp::Screen::width() != laidWidth_ || tp::Screen::height() != laidHeight_ || !(in == laidInsets_)) lay();
}

void SplashChoiceLayout::lay() {
  laidWidth_ = tp::Screen::width();
  laidHeight_ = tp::Screen::height();
  laidInsets_ = tp::Screen::safeInsets();
  // A square screen counts as tall.
  const bool beside = laidWidth_ > laidHeight_;
  placeColumn(beside);
  if (!camera) return;
  tp::SceneObject& rig = camera->object();
  // Read only once, because the steps below move the camera, and a later layout would otherwise
  // start from its own earlier result.
  if (!poseKnown_) {
    // The scene's pose: the camera looks at the pictures' middle from its distance.
    const tp::Bounds b = picturesBounds();
    distance_ = tp::dot(b.center - rig.position(), rig.forward());
    lookAt_ = rig.position() + rig.forward() * distance_;
    poseKnown_ = true;
  }
  // With no distance in front of the camera there is nothing to scale, so the camera stays where
  // it is.
  if (distance_ <= 0) return;
  const tp::Bounds box = picturesBounds();
  const tp::Rect room = roomForPictures(beside);
  const tp::Vec2 goal = room.center();
  // At `d` from the look point, moved across the view until the pictures' middle is the room's.
  const auto place = [&](float d) {
    rig.setPosition(lookAt_ - rig.forward() * d);
    // Moving the camera also changes the outline of the pictures in perspective, so the centring
    // is repeated to settle the remaining error.
    for (int i = 0; i < 4; ++i) {
      const tp::Rect now = picturesRect();
      if (now.w <= 0) return;
      const tp::Vec3 at = camera->worldToScreenPoint(box.center);
      const tp::Vec2 off = goal - now.center();
      // The camera moves against the wanted shift: to bring the pictures right on the screen it
      // goes left. Keeping at.z measures the shift at the depth of the pictures' middle.
      rig.setPosition(rig.position() - (camera->screenToWorldPoint({at.x + off.x, at.y + off.y, at.z}) - box.center));
    }
  };
  // Nearer draws them larger: the nearest distance at which they fit the room, by halving.
  float nearOk = kFarthest * distance_, tooNear = kNearest * distance_;
  place(tooNear);
  // If even the nearest distance fits, both ends become equal and the search below is skipped.
  if (inside(picturesRect(), room)) nearOk = tooNear;
  // tooNear stays a distance that failed, and nearOk one that fitted or the farthest allowed,
  // which is used even if nothing fits.
  for (int i = 0; i < 30 && nearOk > tooNear; ++i) {
    const float mid = 0.5f * (nearOk + tooNear);
    place(mid);
    (inside(picturesRect(), room) ? nearOk : tooNear) = mid;
  }
  // The last trial may have been one that failed, so the camera is put back at the chosen
  // distance.
  place(nearOk);
}

void SplashChoiceLayout::placeColumn(bool beside) {
  float widest = 0;
  std::vector<tp::SceneObject*> column{title};
  column.insert(column.end(), rows.begin(), rows.end());
  for (tp::SceneObject* o : column)
    if (const auto* r = o ? o->get<tp::UiRect>() : nullptr) widest = std::max(widest, r->sizeDelta.x);
  for (tp::SceneObject* o : column)
    if (auto* r = o ? o->get<tp::UiRect>() : nullptr) {
      r->anchorMin.x = r->anchorMax.x = beside ? 0.0f : 0.5f;
      // All share one centre line, set so that the widest keeps the margin: at 600 wide it is 40 +
      // 300 = 340.
      r->anchoredPosition.x = beside ? kColumnMargin + 0.5f * widest : 0.0f;
    }
}

tp::Rect SplashChoiceLayout::roomForPictures(bool beside) const {
  const tp::Screen::Insets in = tp::Screen::safeInsets();
  const float w = static_cast<float>(tp::Screen::width()), h = static_cast<float>(tp::Screen::height());
  tp::Rect room{in.left, in.bottom, w - in.left - in.right, h - in.bottom - in.top};
  const auto edges = [](const tp::SceneObject* o) { return o ? tp::placementOf(*o).screenRect() : tp::Rect{}; };
  if (beside) {
    float right = room.x;
    right = std::max(right, edges(title).x + edges(title).w);
    for (const tp::SceneObject* r : rows) right = std::max(right, edges(r).x + edges(r).w);
    // The width has to be worked out before x is overwritten: x 0, width 1000 and a column ending
    // at 400 leave 600.
    room.w = room.x + room.w - right;
    room.x = right;
  } else {
    // Measured from the bottom up: the room runs from the top of the highest row to the lower edge
    // of the title, or to the top of the safe area without one.
    float bottom = room.y, top = title ? edges(title).y : room.y + room.h;
    for (const tp::SceneObject* r : rows) bottom = std::max(bottom, edges(r).y + edges(r).h);
    room.y = bottom;
    room.h = top - bottom;
  }
  // The gap is in points: at 3 pixels per point it takes 36 pixels off each side.
  return shrunk(room, kGapPoints * tp::Screen::pixelsPerPoint());
}

tp::Rect SplashChoiceLayout::picturesRect() const {
  // Each object's own picture: the box round them all would reach past the corners they leave empty.
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const tp::SceneObject* o : pictures) {
    const auto* r = o ? o->get<tp::MeshRenderer>() : nullptr;
    if (!r) continue;
    const tp::Rect p = camera_fit::screenRectOf(*camera, r->bounds());
    x0 = any ? std::min(x0, p.x) : p.x, y0 = any ? std::min(y0, p.y) : p.y;
    x1 = any ? std::max(x1, p.x + p.w) : p.x + p.w, y1 = any ? std::max(y1, p.y + p.h) : p.y + p.h;
    any = true;
  }
  // Without a drawable picture this is an empty rectangle, which place() and inside() take as
  // nothing to fit.
  return {x0, y0, x1 - x0, y1 - y0};
}

tp::Bounds SplashChoiceLayout::picturesBounds() const {
  bool any = false;
  tp::Vec3 lo, hi;
  for (const tp::SceneObject* o : pictures) {
    const auto* r = o ? o->get<tp::MeshRenderer>() : nullptr;
    if (!r) continue;
    const tp::Bounds b = r->bounds();
    // The first picture sets both corners outright, so the initial values of lo and hi never
    // stretch the box.
    lo = any ? tp::Vec3{std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)} : b.min();
    hi = any ? tp::Vec3{std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)} : b.max();
    any = true;
  }
  return any ? tp::Bounds::fromMinMax(lo, hi) : tp::Bounds{};
}
