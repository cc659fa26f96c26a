/*
 * Builds the maze's play scene in code and wires its parts to each other. The generator and the
 * controls are made first, because the panels, the hint and the templates all keep pointers to
 * them. The generator is then handed the camera, the panels and the inactive templates, and a
 * director object gets the behaviours that run the intro, the keys, the camera and, if asked, the
 * bot. Objects that others point to are built before them: the panels before the hint and the
 * wall, the burst before the colour cell.
 */
#include "scenes/maze_scene.h"

#include "maze/color_floor_controller.h"
#include "maze/controls.h"
#include "maze/destroy_after_seconds.h"
#include "maze/flower_color.h"
#include "maze/map_generator.h"
#include "maze/next_move_hint.h"
#include "maze/player_collision_detection.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/trail.h"
#include "scenes/maze_autoplay.h"
#include "scenes/maze_scene_assets.h"
#include "scenes/maze_scene_glue.h"
#include "scenes/maze_scene_hint.h"
#include "scenes/maze_scene_panels.h"
#include "scenes/maze_scene_special.h"
#include "scenes/screen_awake_in_play.h"
#include "scenes/services_game_scenes.h"

namespace {

using maze_assets::Looks;

// The object is switched off before the caller adds any component, so the template itself takes no
// part in play. The tag matters beyond this scene's building: the run report, for one, finds walls
// and colour cells by it.
tp::SceneObject& templateObject(tp::World& world, const char* name, const char* tag) {
  tp::SceneObject& t = world.create(name);
  t.setTag(tag);
  t.setActive(false);
  return t;
}

// Returns the renderer so that a caller can go on adjusting it. Flat pieces and see-through ones
// pass false, as a shadow from them would add nothing or look wrong.
tp::MeshRenderer& look(tp::SceneObject& o, tp::MeshPtr mesh, tp::MaterialPtr material, bool shadows = true) {
  auto& r = o.add<tp::MeshRenderer>(std::move(mesh), std::move(material));
  r.castShadows = shadows;
  return r;
}

// The camera starts over the middle of a grid of 10 by 8 cells: cells 0 to 9 have their centre at
// x 4.5, cells 0 to 7 at z 3.5.
tp::Camera& buildCamera(tp::World& world) {
  tp::SceneObject& o = world.create("Main Camera");
  o.setTag("MainCamera");
  auto& cam = o.add<tp::Camera>();
  cam.fieldOfView = 40;
  cam.clear = tp::CameraClear::Gradient;
  cam.backgroundColor = tp::Color::hex(0xd9f2e6);
  cam.backgroundTop = tp::Color::hex(0xf3ecff);
  o.add<tp::AudioSource>();
  // Straight down, with screen up along world -x: a swipe up (Left, x - 1) goes up the screen.
  o.setPosition({4.5f, 13, 3.5f});
  // The view runs straight down, parallel to the world's up axis, which therefore can't settle the
  // camera's roll; the second vector does.
  o.setRotation(tp::Quat::lookRotation({0, -1, 0}, {-1, 0, 0}));
  return cam;
}

// The ground is centred on (7, 7), the middle of a grid whose cells run from 0 to 14, and lies
// below the maze, where it receives shadows but casts none.
void buildWorld(tp::World& world, const Looks& looks) {
  tp::SceneObject& sun = world.create("Sun");
  auto& light = sun.add<tp::Light>();
  light.intensity = 1.05f;
  light.shadowStrength = 0.4f;
  sun.setEulerAngles({58, -28, 0});
  tp::SceneObject& ground = world.create("Ground");
  look(ground, looks.ground, looks.groundMaterial, false);
  ground.setPosition({7, -0.56f, 7});
}

// The swipe hint is a child of the wall, so it sits wherever the wall does. Its label is given
// pointers to the one shared bubble, the generator and the controls, so the bubble must exist
// already and live as long as the walls.
tp::SceneObject& buildWall(tp::World& world, const Looks& looks, tp::SceneObject* hintBubble, const mapGenerator& mg,
                           const controls& input) {
  tp::SceneObject& wall = templateObject(world, "Block", "block");
  look(wall, looks.wall, looks.wallMaterial);
  // Its first child: the swipe hint, switched on over one wall on the very first run.
  tp::SceneObject& hint = world.create("SwipeHint", &wall);
  hint.setLocalPosition({0, 0.38f, 0});
  look(hint, looks.hintRing, looks.hintMaterial, false);
  hint.add<tp::Animator>().addState({"Glow", tp::Motion::Pulse, 1.2f, 0.12f});
  auto& label = hint.add<SwipeHintLabel>();
  label.bubble = hintBubble;
  label.mg = &mg;
  label.input = &input;
  hint.setActive(false);
  return wall;
}

// The burst is kept by address, so it has to be built before the cell and must not be destroyed
// while cells can still use it.
tp::SceneObject& buildColourCell(tp::World& world, const Looks& looks, tp::SceneObject& burst,
                                 mapGenerator& level) {
  tp::SceneObject& cell = templateObject(world, "ColorFloor", "floorColor");
  look(cell, looks.cell, looks.cellMaterials.front(), false);
  // The first material given above is only a start: CellTint picks by x + z. With seven colours
  // the cell at (4, 5) gets 9 % 7, which is index 2, and cells on the same diagonal share a
  // colour.
  cell.add<CellTint>().palette = looks.cellMaterials;
  // Small enough that the ball touches only the cell it rolls over.
  cell.add<tp::BoxVolume>(tp::Vec3{0.4f, 0.3f, 0.4f});
  auto& c = cell.add<colorFloorController>();
  level.connect(c);
  c.colorEffect = &burst;
  c.soundsBubbles = maze_assets::sounds().bubbles;
  return cell;
}

// The body is kinematic and without gravity, so physics doesn't push the ball about and its
// movement is left to code. The sphere volume uses the same 0.3 as the drawn ball's mesh; change
// the two together, or touches won't match what the player sees.
tp::SceneObject& buildBall(tp::World& world, const Looks& looks) {
  tp::SceneObject& ball = templateObject(world, "Ball", "Player");
  auto& body = ball.add<tp::RigidBody>();
  body.setKinematic(true);
  body.setUseGravity(false);
  ball.add<tp::SphereVolume>(0.3f);
  ball.add<playerCollisionDetection>();
  auto& trail = ball.add<tp::Trail>();
  trail.width = 0.36f;
  trail.time = 0.45f;
  // The first child carries the look and its animation states.
  tp::SceneObject& shape = world.create("Look", &ball);
  shape.setLocalPosition({0, 0.15f, 0});
  look(shape, looks.ball, looks.ballSkins.front());
  auto& anim = shape.add<tp::Animator>();
  anim.addState({"Flying", tp::Motion::Bob, 0.9f, 0.05f});
  anim.addState({"Run", tp::Motion::Squash, 3.2f, 0.14f});
  // Must match the name of a state added above.
  anim.initialState = "Flying";
  return ball;
}

// Each burst carries its own timer of 1.4 seconds, so nothing here keeps track of bursts in order
// to remove them.
tp::SceneObject& buildBurst(tp::World& world) {
  tp::SceneObject& burst = templateObject(world, "ColorBurst", "effect");
  auto& p = burst.add<tp::ParticleBurst>();
  p.count = 26;
  p.size = 0.13f;
  p.speed = 2.6f;
  burst.add<destroyAfterSeconds>().delayTime = 1.4f;
  return burst;
}

// Two objects share the work. FlowerGrow scales the outer one from zero to its full size, while
// the bloom keeps its own turn and scale of 0.8. With the outer object at 0.5 the bloom shows at
// 0.4, and neither setting overwrites the other.
tp::SceneObject& buildFlower(tp::World& world, const Looks& looks) {
  tp::SceneObject& flower = templateObject(world, "Flower", "flower");
  flower.add<FlowerGrow>();
  flower.add<FlowerColor>().colors = looks.petalColors;
  // The flower is placed turned -90 degrees about x; its bloom stands upright under that.
  tp::SceneObject& bloom = world.create("Bloom", &flower);
  bloom.setLocalEulerAngles({90, 0, 0});
  bloom.setLocalScale({0.8f, 0.8f, 0.8f});
  // The list gives centre, petals and stem in that order. The petals' white material is made here
  // rather than taken from the shared looks.
  bloom.add<tp::MeshRenderer>(looks.flower,
                              std::vector<tp::MaterialPtr>{looks.flowerCentre, tp::makeMaterial(tp::Color::white()),
                                                           looks.flowerStem});
  return flower;
}

// The phases are 1.05 apart, close to a sixth of a full turn (1.047), so the six start evenly
// spread around the circle. Speeds run from 0.07 to 0.145 turns a second, one round in about 14
// down to 7 seconds, and heights from 1.1 to 2.0, so they drift apart and pass above one another.
// All of them wait under one inactive parent until it is switched on.
tp::SceneObject& buildButterflies(tp::World& world, const Looks& looks, const mapGenerator& mg) {
  tp::SceneObject& all = world.create("Butterflies");
  for (int i = 0; i < 6; ++i) {
    tp::SceneObject& b = world.create("Butterfly", &all);
    auto& flight = b.add<ButterflyFlight>();
    flight.mg = &mg;
    flight.phase = i * 1.05f;
    flight.speed = 0.07f + 0.015f * i;
    flight.height = 1.1f + 0.18f * i;
    b.setLocalScale({1.7f, 1.7f, 1.7f});
    // The first child flaps; the wings are flattened spheres.
    tp::SceneObject& wings = world.create("Wings", &b);
    // Wraps around when there are more butterflies than colours: with four colours, numbers 4 and
    // 5 reuse the first two. The list must not be empty.
    const tp::MaterialPtr wing = looks.butterflyWings[static_cast<std::size_t>(i) % looks.butterflyWings.size()];
    // Multiplying the offsets and angles by side mirrors one set of numbers into a left and a
    // right pair.
    for (float side : {-1.0f, 1.0f}) {
      tp::SceneObject& front = world.create("Wing", &wings);
      front.setLocalPosition({side * 0.17f, 0, 0.05f});
      front.setLocalEulerAngles({0, side * 20, 0});
      front.setLocalScale({0.34f, 0.04f, 0.26f});
      front.add<tp::MeshRenderer>(looks.butterfly, wing);
      tp::SceneObject& back = world.create("Wing", &wings);
      back.setLocalPosition({side * 0.12f, 0, -0.11f});
      back.setLocalEulerAngles({0, side * -25, 0});
      back.setLocalScale({0.22f, 0.04f, 0.16f});
      back.add<tp::MeshRenderer>(looks.butterfly, wing);
    }
    // Has to come after the wings, since ButterflyFlight flaps child 0.
    tp::SceneObject& body = world.create("Body", &b);
    body.setLocalEulerAngles({90, 0, 0});
    body.setLocalScale({0.05f, 0.36f, 0.05f});
    body.add<tp::MeshRenderer>(looks.butterflyBodyMesh, looks.butterflyBody);
  }
  all.setActive(false);
  return all;
}

}  // namespace

// options.run must not be null when the first level is to be watched. The references captured
// below are to objects of the world, not to locals, so they stay valid after this returns.
void buildMazeScene(tp::World& world, const MazeSceneOptions& options) {
  const Looks& looks = maze_assets::looks();
  buildWorld(world, looks);
  tp::Camera& camera = buildCamera(world);

  tp::SceneObject& generatorObject = world.create("MapGenerator");
  generatorObject.setTag("mapGenerator");
  mapGenerator& mg = generatorObject.add<mapGenerator>();
  tp::SceneObject& inputObject = world.create("PlayerController");
  inputObject.setTag("playerController");
  controls& input = inputObject.add<controls>();
  input.playerSpeed = 9;
  input.allSpecialSkins = looks.ballSkins;

  // Sets mg.MainMenuPanel, which buildMoveHint dereferences, and makes the bubble that the wall's
  // hint needs.
  const MazePanels panels = buildMazePanels(world, mg, input, options.backToChoice);
  NextMoveHint& hint = buildMoveHint(world, mg, input);

  tp::SceneObject& burst = buildBurst(world);
  tp::SceneObject& floor = templateObject(world, "EmptyFloor", "floor");
  look(floor, looks.floorTile, looks.floorMaterial, false);
  tp::SceneObject& marker = templateObject(world, "TranspHelper", "transpHelper");
  look(marker, looks.marker, looks.markerMaterial, false);

  mg.MC = &camera;
  // Each level opens with a short rise to its framing: under a third of a second from the
  // scene's height to the largest grid's on a phone, so the grid stands still by the first swipe.
  mg.camSpeed = 120;
  mg.MainBlock = &world.create("MainBlock");
  mg.block = &buildWall(world, looks, panels.hintBubble, mg, input);
  mg.colorFloor = &buildColourCell(world, looks, burst, mg);
  mg.emptyFloor = &floor;
  mg.playerObj = &buildBall(world, looks);
  mg.transpHelperCube = &marker;
  mg.FlowerPrefeb = &buildFlower(world, looks);
  mg.Butterflies = &buildButterflies(world, looks, mg);
  mg.connect(input);
  mg.soundCompleted = maze_assets::sounds().completed;
  mg.soundBuy = maze_assets::sounds().buy;
  // The flag lives in the run, not in the scene, so the reload for the next level finds it set and
  // doesn't ask for watch mode again.
  if (options.watchFirstLevel && !options.run->watchShown) {
    options.run->watchShown = true;
    mg.Simulation = true;
  }

  const bool special = buildMazeSpecialPlay(world, mg, input, options.backToChoice);
  tp::SceneObject& director = world.create("MazeDirector");
  // The intro calls StartGameControls once its banner has gone, so it is left out when special
  // play has taken over the start.
  if (!special) {
    auto& intro = director.add<MazeIntro>();
    intro.mg = &mg;
    intro.input = &input;
    intro.banner = panels.introBanner;
  }
  director.add<MazeKeys>().input = &input;
  director.add<MazeCameraRefit>().mg = &mg;
  director.add<MazeTapToPanel>().mg = &mg;
  if (options.autoplay) {
    auto& bot = director.add<MazeAutoplay>();
    bot.mg = &mg;
    bot.input = &input;
    bot.run = options.run;
    bot.levelsToPlay = options.autoplayLevels;
    bot.nextButton = panels.nextButton;
  }
  placeMazeServices(world, {&mg, panels.introBanner});
  // A pause stops time; the level's intro and its end keep the ball waiting.
  const auto shown = [](const tp::SceneObject* o) { return o && o->activeInHierarchy(); };
  // The panels are looked up anew at each call, and a panel that isn't set counts as not shown.
  // The local shown is copied into the callback because it ends with this function.
  keepScreenOnWhile(world, [&mg, &input, &hint, shown] {
    return tp::Time::timeScale() > 0 && mg.layoutFinished() && !input.WaitingMap && !shown(mg.panelCompleted) &&
           !shown(mg.panelSkins) && !shown(hint.stuckPanel);
  });
  // The bars named here are what the camera refit watches and what the swipe hint's bubble keeps
  // clear of.
  mg.uiOverGrid = {mg.MainMenuPanel};
}
