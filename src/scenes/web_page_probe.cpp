// What the page's tests read of a running game, to aim their touches as a player aims
// with their eyes: where an element or a block is on the screen, where the maze ball is
// and which swipes clear its level. Read only; every answer is JSON.
#include <emscripten/emscripten.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "maze/controls.h"
#include "maze/glide_planner.h"
#include "maze/map_generator.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"

namespace {

const char* answer(const nlohmann::json& j) {
  static std::string text;
  text = j.dump();
  return text.c_str();
}

nlohmann::json point(tp::Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }

// A screen rectangle (pixels, origin at the bottom left) in CSS pixels of the canvas's
// box (origin at its top left, y down), as a page's test measures the page.
nlohmann::json cssRect(const tp::Rect& r) {
  const float ppp = tp::Screen::pixelsPerPoint();
  const float top = static_cast<float>(tp::Screen::height()) - (r.y + r.h);
  return {{"x", r.x / ppp}, {"y", top / ppp}, {"w", r.w / ppp}, {"h", r.h / ppp}};
}

// Every element shown under `object`, with its rectangle and whether a finger uses it.
void listElements(const tp::SceneObject& object, const std::string& path, nlohmann::json& out) {
  for (const tp::SceneObject* child : object.children()) {
    if (!child->activeSelf()) continue;
    const std::string name = path + "/" + child->name();
    const auto* rect = child->get<tp::UiRect>();
    const tp::UiText* text = child->get<tp::UiText>();
    if (rect && (child->get<tp::UiGraphic>() || child->get<tp::UiSelectable>()))
      out.push_back({{"path", name},
                     {"rect", cssRect(rect->screenRect())},
                     {"target", child->get<tp::UiSelectable>() != nullptr},
                     {"text", text ? text->text : ""},
                     {"bleed", rect->bleed}});
    listElements(*child, name, out);
  }
}

const char* kDirections[] = {"Left", "Right", "Up", "Down", "None"};

// The screen point whose world point at `depth` from the camera lies over `pointerWorld`:
// the held block follows the horizontal part of the finger's world point.
tp::Vec2 pointerFor(const tp::Camera& camera, tp::Vec3 pointerWorld, float depth) {
  const tp::Vec3 forward = camera.object().forward();
  const float depthNow = tp::dot(pointerWorld - camera.object().position(), forward);
  if (std::fabs(forward.y) > 1e-3f) pointerWorld.y += (depth - depthNow) / forward.y;
  const tp::Vec3 s = camera.worldToScreenPoint(pointerWorld);
  return {s.x, s.y};
}

nlohmann::json towerBlock(const blockController& b, const tp::Camera& camera, const tp::PhysicsWorld& physics) {
  const tp::SceneObject& o = b.object();
  const tp::Vec3 centre = o.position();
  tp::Vec3 axis = o.right();
  axis.y = 0;
  axis = axis.normalized();
  const tp::Vec3 s = camera.worldToScreenPoint(centre);
  const tp::Ray ray = camera.screenPointToRay({s.x, s.y});
  const auto hit = physics.raycast(ray.origin, ray.direction);
  // Where a finger that pressed the centre goes to slide the block out either way along
  // its length, in steps of a quarter of a block pitch.
  nlohmann::json pulls = nlohmann::json::array();
  for (float sign : {-1.0f, 1.0f}) {
    nlohmann::json path = nlohmann::json::array();
    for (int step = 1; step <= 20; ++step)
      path.push_back(point(pointerFor(camera, centre + axis * (sign * 0.25f * step), s.z)));
    pulls.push_back(path);
  }
  return {{"floorIndex", b.floorIndex}, {"floorPos", b.floorPos},   {"screen", point({s.x, s.y})},
          {"visible", hit && hit->object == &o}, {"pulls", pulls},  {"pickedUp", b.pickedUp},
          {"free", b.CheckIfBlockLiberable()},  {"falling", b.falling},
          {"position", {centre.x, centre.y, centre.z}}, {"origin", {b.origPos.x, b.origPos.y, b.origPos.z}}};
}

}  // namespace

// The screen rectangle (pixels, origin at the bottom left) of the named object's element.
extern "C" EMSCRIPTEN_KEEPALIVE const char* twinplay_probe_element(const char* name) {
  tp::World* world = tp::World::currentOrNull();
  tp::SceneObject* o = world ? world->find(name) : nullptr;
  auto* rect = o ? o->get<tp::UiRect>() : nullptr;
  if (!rect) return answer(nullptr);
  const tp::Rect r = rect->screenRect();
  return answer({{"centre", point(r.center())}, {"rect", cssRect(r)}, {"active", o->activeInHierarchy()}});
}

// The interface as it stands: the safe area and every shown element of every canvas
// drawn over the scene (CSS pixels).
extern "C" EMSCRIPTEN_KEEPALIVE const char* twinplay_probe_interface() {
  tp::World* world = tp::World::currentOrNull();
  if (!world) return answer(nullptr);
  const tp::Screen::Insets i = tp::Screen::safeInsets();
  const float ppp = tp::Screen::pixelsPerPoint();
  nlohmann::json elements = nlohmann::json::array();
  world->forEachEnabled<tp::Canvas>([&elements](tp::Canvas& c) {
    const tp::SceneObject& root = c.object();
    if (!c.behindScene && root.activeInHierarchy() && !root.parent()) listElements(root, root.name(), elements);
  });
  return answer({{"screen", {{"width", tp::Screen::width() / ppp}, {"height", tp::Screen::height() / ppp}}},
                 {"pixelsPerPoint", ppp},
                 {"safe", {{"left", i.left / ppp}, {"top", i.top / ppp}, {"right", i.right / ppp}, {"bottom", i.bottom / ppp}}},
                 {"elements", elements}});
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* twinplay_probe_maze() {
  // Found in the scene rather than through the static instances, which point at the
  // objects of the scene before while a reload is under way.
  tp::World* world = tp::World::currentOrNull();
  tp::SceneObject* generator = world ? world->findWithTag("mapGenerator") : nullptr;
  tp::SceneObject* controller = world ? world->findWithTag("playerController") : nullptr;
  auto* g = generator ? generator->get<mapGenerator>() : nullptr;
  auto* c = controller ? controller->get<controls>() : nullptr;
  if (!g || !c || !g->player || g->allPos.empty()) return answer(nullptr);
  const tp::Vec3 p = g->player->position();
  const int x = static_cast<int>(p.x), z = static_cast<int>(p.z);
  nlohmann::json moves = nlohmann::json::array();
  for (Direction d : GlidePlanner(g->allPos).plan(x, z, c->dr)) moves.push_back(kDirections[static_cast<int>(d)]);
  return answer({{"ball", {{"x", x}, {"z", z}}},
                 {"canMove", c->canMove && !c->WaitingMap},
                 {"lastMove", kDirections[static_cast<int>(c->dr)]},
                 {"moves", moves},
                 {"completed", g->panelCompleted && g->panelCompleted->activeInHierarchy()}});
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* twinplay_probe_tower() {
  tp::World* world = tp::World::currentOrNull();
  tp::SceneObject* holder = world ? world->findWithTag("GameController") : nullptr;
  auto* gc = holder ? holder->get<gameController>() : nullptr;
  tp::Camera* camera = tp::Camera::main();
  auto* physics = world ? world->system<tp::PhysicsWorld>() : nullptr;
  if (!gc || !camera || !physics) return answer(nullptr);
  nlohmann::json blocks = nlohmann::json::array();
  for (tp::SceneObject* o : gc->allBlocks)
    if (auto* b = o ? o->get<blockController>() : nullptr) blocks.push_back(towerBlock(*b, *camera, *physics));
  return answer({{"status", static_cast<int>(gc->gameStatus)},
                 {"player", gc->player},
                 {"lockHeight", gc->maxHeightAllowedToMove},
                 {"screen", {{"width", tp::Screen::width()}, {"height", tp::Screen::height()}}},
                 {"blocks", blocks}});
}
