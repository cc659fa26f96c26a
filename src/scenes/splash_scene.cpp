/*
 * Builds the scene where a game is chosen: a 3D picture of both games, a canvas with the title and
 * a button for each game, and the behaviours that run them. buildSplashScene is the way in; it
 * gathers pointers to the picture's objects and the canvas rows and hands them to
 * SplashChoiceLayout, which fits them to the screen. The order of its calls matters: the canvas
 * and the SplashScreen must exist before addSpecialEntries, and the "Specials" row must exist
 * before the layout's list of rows looks it up by name.
 */
#include "scenes/splash_scene.h"

#include <vector>

#include "assets/figure_meshes.h"
#include "core/splash_screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/particle_burst.h"
#include "platform/ui/ui_builders.h"
#include "scenes/services_analytics.h"
#include "scenes/sound_warm_up.h"
#include "scenes/splash_choice_layout.h"
#include "scenes/splash_special_entries.h"

namespace {

using tp::Color;
using tp::Vec2;
using tp::Vec3;

// Mesh and material come as shared handles, so callers can pass the same `box` or `block` for many
// objects without building the shape again.
tp::SceneObject& meshObject(tp::World& world, const char* name, tp::MeshPtr mesh, tp::MaterialPtr material,
                            Vec3 position, Vec3 scale = Vec3::one(), Vec3 euler = {}) {
  auto& o = world.create(name);
  o.add<tp::MeshRenderer>(std::move(mesh), std::move(material));
  o.setPosition(position);
  o.setLocalScale(scale);
  o.setEulerAngles(euler);
  return o;
}

// `pictures` gets what the pictures of the two games are made of.
tp::Camera& addLookOfBothGames(tp::World& world, std::vector<tp::SceneObject*>& pictures) {
  auto& camera = world.create("Main Camera");
  camera.setTag("MainCamera");
  auto& cam = camera.add<tp::Camera>();
  cam.fieldOfView = 36;
  cam.clear = tp::CameraClear::Gradient;
  cam.backgroundColor = Color::hex(0xfbd9e6);
  cam.backgroundTop = Color::hex(0xcfe3fb);
  camera.setPosition({0, 12.5f, -19.5f});
  // The position has to be set first, because the direction to the target depends on where the
  // camera stands.
  camera.lookAt({0, 1.6f, 0.2f});

  auto& sun = world.create("Sun");
  sun.add<tp::Light>();
  sun.setEulerAngles({50, 30, 0});

  auto ground = tp::makeMaterial(Color::hex(0xf4efe6));
  meshObject(world, "Ground", tp::meshes::plane({120, 120}), ground, {0, 0, 0});

  // The maze: a short path with walls and colour cells, and the ball on it.
  auto wall = tp::makeMaterial(Color::hex(0xb9c6f0));
  // The number of colours sets the length of the path: four give cells at x = -1.5, -0.5, 0.5 and
  // 1.5.
  auto cellColors = {0xff8fab, 0xffc46b, 0x8fd694, 0x7cc7ff};
  auto box = tp::meshes::roundedBox({{1, 0.7f, 1}, 0.12f});
  auto cell = tp::meshes::roundedBox({{0.96f, 0.12f, 0.96f}, 0.05f});
  int i = 1;
  // Closes the left end of the path; the right end stays open.
  pictures.push_back(&meshObject(world, "Wall", box, wall, {-2.5f, 0.35f, -2}));
  for (unsigned hex : cellColors) {
    float x = -2.5f + i;
    // Each height is half the thing's own, so that it rests on the ground: 0.12 / 2 = 0.06 for a
    // cell and 0.7 / 2 = 0.35 for a wall.
    pictures.push_back(&meshObject(world, "Cell", cell, tp::makeMaterial(Color::hex(hex)), {x, 0.06f, -2}));
    pictures.push_back(&meshObject(world, "Wall", box, wall, {x, 0.35f, -3}));
    pictures.push_back(&meshObject(world, "Wall", box, wall, {x, 0.35f, -1}));
    ++i;
  }
  pictures.push_back(
      &meshObject(world, "Ball", tp::meshes::sphere(0.38f), tp::makeMaterial(Color::hex(0xff6f91)), {-1.5f, 0.38f, -2}));

  // The tower: floors of three blocks, each floor crosswise to the one below.
  auto wood = tp::makeMaterial(Color::hex(0xf1c894));
  auto block = tp::meshes::roundedBox({{2.7f, 0.5f, 0.85f}, 0.07f});
  for (int floor = 0; floor < 7; ++floor) {
    for (int slot = -1; slot <= 1; ++slot) {
      // Even floors set their blocks side by side along z, odd ones along x with each block turned
      // by 90 degrees. A pitch of 0.9 against a width of 0.85 leaves a gap of 0.05. For example,
      // floor 1, slot -1 stands at (-0.9, 0.75, 2.4).
      bool crosswise = floor % 2 == 1;
      Vec3 pos = crosswise ? Vec3{slot * 0.9f, 0.25f + floor * 0.5f, 2.4f}
                           : Vec3{0, 0.25f + floor * 0.5f, 2.4f + slot * 0.9f};
      pictures.push_back(&meshObject(world, "Block", block, wood, pos, Vec3::one(), {0, crosswise ? 90.0f : 0.0f, 0}));
    }
  }

  auto centre = tp::makeMaterial(Color::hex(0xffd166));
  auto stem = tp::makeMaterial(Color::hex(0x7fcf8f));
  const unsigned petals[] = {0xff9ebb, 0xc9b8f5, 0x9fd8ff};
  for (int f = 0; f < 3; ++f) {
    auto& flower = world.create("Flower");
    flower.add<tp::MeshRenderer>(figures::flower(),
                                 std::vector<tp::MaterialPtr>{centre, tp::makeMaterial(Color::hex(petals[f])), stem});
    // The remainder sets the middle flower further from the camera: z is -4.0 for it and -4.6 for
    // the outer two.
    flower.setPosition({-1.6f + f * 1.6f, 0, -4.6f + (f % 2) * 0.6f});
    flower.setLocalScale(Vec3::one() * 0.8f);
    pictures.push_back(&flower);
  }

  // The confetti, like the ground, stays out of `pictures`, so it does not count in what the
  // layout has to frame.
  auto& confetti = world.create("Confetti");
  confetti.setPosition({0.5f, 0.8f, -2});
  auto& burst = confetti.add<tp::ParticleBurst>();
  burst.count = 40;
  burst.lifetime = 3.2f;
  burst.speed = 4.5f;
  burst.gravity = 2.0f;
  burst.startColor = Color::hex(0xffb3c7);
  burst.colorVariation = 0.25f;
  return cam;
}

// Returns the canvas, not the title, since the caller adds the special entries to it. "Title" and
// "Games" are looked up by name in buildSplashScene, so a change of name here must be made there
// too.
tp::SceneObject& addTitle(tp::World& world, const SplashOptions& options) {
  auto& canvas = tp::ui::canvas(world, "SplashCanvas");
  auto& title = tp::ui::text(canvas, "Title", tp::UiRect::at({0.5f, 1}, {0, -250}, {1000, 220}), "Twinplay", 180);
  title.bold = true;
  title.color = Color::hex(0x5b4b8a);
  title.outline = Color::white().withAlpha(0.9f);
  auto& names = tp::ui::group(canvas, "Games", tp::UiRect::at({0.5f, 0}, {0, 140}, {860, 360}));
  // Each name opens its game at once; the splash's own timer opens the default one.
  const auto choice = [&names, &options](const char* name, float y, const char* caption, Color fill, Color ink,
                                         OwnGames::Game game) {
    // With centres at 85 and -85 and a height of 150, the two buttons leave 20 between them.
    auto& b = tp::ui::button(names, name, tp::UiRect::at({0.5f, 0.5f}, {0, y}, {760, 150}), caption,
                             [open = options.openGame, game] {
                               if (open) open(game);
                             },
                             fill);
    auto* label = b.object().findChild("Label")->get<tp::UiText>();
    label->size = 72;
    label->color = ink;
  };
  choice("Maze", 85, "Swipe Maze", Color::hex(0xffe3ec), Color::hex(0xe0608a), OwnGames::Game::Maze);
  choice("Tower", -85, "Block Tower", Color::hex(0xfdebd3), Color::hex(0xc98a3c), OwnGames::Game::Tower);
  return canvas;
}

}  // namespace

void buildSplashScene(tp::World& world, const SplashOptions& options) {
  // A game left from its pause (0) or at its own pace (the tower's 3.5) hands over plain time.
  world.setTimeScale(1);
  std::vector<tp::SceneObject*> pictures;
  tp::Camera& camera = addLookOfBothGames(world, pictures);
  tp::SceneObject& canvas = addTitle(world, options);
  tp::SceneObject& splashObject = world.create("Splash");
  SplashScreen& splash = splashObject.add<SplashScreen>();
  splashObject.add<SoundWarmUp>();
  // After a return from a game the splash must not open one by itself, so the delay is switched
  // off.
  splash.openAfterDelay = !options.waitForChoice;
  addSpecialEntries(canvas, splash, options.openGame);
  auto& layout = world.create("ChoiceLayout").add<SplashChoiceLayout>();
  layout.camera = &camera;
  layout.title = canvas.findChild("Title");
  layout.rows = {canvas.findChild("Games"), canvas.findChild("Specials")};
  layout.pictures = std::move(pictures);
  // The handler lives from here on, so its service is ready when the first level starts.
  placeAnalyticsHandler(world);
}
