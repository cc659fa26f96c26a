#include <algorithm>

#include "maze/camera_fit.h"
#include "maze/map_generator.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"

namespace {
// Comparing floats exactly works because the walls are placed at whole x and z values, which a
// float holds without rounding.
tp::SceneObject* blockAt(float x, float z) {
  for (tp::SceneObject* b : tp::findAllWithTag("block"))
    if (b->position().x == x && b->position().z == z) return b;
  return nullptr;
}

bool drawn(const tp::Ref<tp::SceneObject>& cube) {
  const tp::MeshRenderer* r = cube->get<tp::MeshRenderer>();
  return r && r->wasVisible();
}

// A hairline of ground around the border walls, in world units.
constexpr float kGridMargin = 0.2f;
}  // namespace

tp::Bounds mapGenerator::gridBounds() const {
  // The cells' own squares, from the ground to the walls' tops, when nothing is drawn.
  tp::Vec3 lo{-0.5f, -0.85f, -0.5f}, hi{sizeX - 0.5f, 0.15f, sizeZ - 0.5f};
  for (const char* tag : {"block", "floor", "floorColor"})
    for (tp::SceneObject* o : tp::findAllWithTag(tag))
      if (const auto* r = o->get<tp::MeshRenderer>()) {
        const tp::Bounds b = r->bounds();
        lo = tp::Vec3{std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)};
        hi = tp::Vec3{std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)};
      }
  return tp::Bounds::fromMinMax(lo, hi);
}

std::optional<tp::Vec3> mapGenerator::cameraFitPosition() const {
  if (!MC) return std::nullopt;
  tp::Bounds grid = gridBounds();
  grid.extents = grid.extents + tp::Vec3{kGridMargin, 0, kGridMargin};
  std::vector<tp::Bounds> markers;
  for (tp::SceneObject* m : tp::findAllWithTag("transpHelper"))
    if (const auto* r = m->get<tp::MeshRenderer>()) markers.push_back(r->bounds());
  // The grid's shape on the screen, from over its centre.
  tp::SceneObject& rig = MC->object();
  const tp::Vec3 was = rig.position();
  rig.setPosition({grid.center.x, was.y, grid.center.z});
  const tp::Rect shape = camera_fit::screenRectOf(*MC, grid);
  rig.setPosition(was);
  // Inside the safe area: a phone's notch and home bar cover what lies under them.
  const tp::Screen::Insets in = tp::Screen::safeInsets();
  const float w = static_cast<float>(tp::Screen::width()), h = static_cast<float>(tp::Screen::height());
  const tp::Rect screen{std::min(in.left, 0.45f * w), std::min(in.bottom, 0.45f * h),
                        w - std::min(in.left, 0.45f * w) - std::min(in.right, 0.45f * w),
                        h - std::min(in.bottom, 0.45f * h) - std::min(in.top, 0.45f * h)};
  const tp::Rect free = camera_fit::largestFreeRect(screen, camera_fit::elementRects(uiOverGrid),
                                                    shape.h > 0 ? shape.w / shape.h : 1);
  return camera_fit::framedPosition(*MC, grid, markers, free);
}

void mapGenerator::RefitCamera() {
  if (tp::findAllWithTag("transpHelper").size() < 2) return;  // the level's fit has not placed them yet
  cameraGoal_ = cameraFitPosition();
  if (cameraGoal_) MC->object().setPosition(*cameraGoal_);
}

tp::Routine mapGenerator::AdjustCameraToBlocks() {
  tp::log::info("AdjustCameraToBlocks");
  tp::SceneObject* nearBlock = blockAt(0, 0);
  tp::SceneObject* farBlock = blockAt(static_cast<float>(sizeX - 1), static_cast<float>(sizeZ - 1));
  if (!nearBlock || !farBlock || !transpHelperCube || !MC) co_return;
  const tp::Vec3 n = nearBlock->position(), f = farBlock->position();
  tp::Ref<tp::SceneObject> FB =
      &tp::instantiate(*transpHelperCube, {n.x - 1.5f, 0, n.z - 1.5f}, tp::Quat::identity(), MainBlock);
  tp::Ref<tp::SceneObject> LB =
      &tp::instantiate(*transpHelperCube, {f.x + 1.5f, 0, f.z + 1.5f}, tp::Quat::identity(), MainBlock);
  int maxX = 0, maxZ = 0;
  for (const POS& c : allPos) {
    maxX = std::max(maxX, c.x);
    maxZ = std::max(maxZ, c.z);
  }
  // Over the middle of the space the interface leaves free; with no interface, over the
  // grid's centre. It rises until it sees both markers and the grid fits that space.
  // A refit meanwhile (a resized window) sets the goal anew.
  cameraGoal_ = cameraFitPosition();
  tp::SceneObject& camera = MC->object();
  camera.setPosition(
      {cameraGoal_ ? cameraGoal_->x : 0.5f * maxX, camera.position().y, cameraGoal_ ? cameraGoal_->z : 0.5f * maxZ});
  tp::log::info(drawn(FB) ? "true" : "false");
  while (FB && LB && !(drawn(FB) && drawn(LB) && (!cameraGoal_ || camera.position().y >= cameraGoal_->y))) {
    float step = camSpeed * tp::Time::deltaTime();
    // The last step below the framed height ends on it, so a quick rise stops where the grid fits.
    if (cameraGoal_ && camera.position().y < cameraGoal_->y) step = std::min(step, cameraGoal_->y - camera.position().y);
    camera.translate(tp::Vec3::up() * step);
    tp::log::info("IN WHILE");
    co_await tp::nextFrame();
  }
}
