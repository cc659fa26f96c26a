#include "scenes/tower_scene.h"

#include "assets/figure_meshes.h"
#include "assets/sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "scenes/tower_scene_designs.h"
#include "scenes/tower_scene_glue.h"
#include "scenes/tower_scene_panels.h"
#include "scenes/tower_scene_special.h"
#include "scenes/screen_awake_in_play.h"
#include "scenes/services_game_scenes.h"
#include "tower/block_controller.h"
#include "tower/cam_controller.h"
#include "tower/floor_controller.h"
#include "tower/game_controller.h"
#include "tower/height_controller.h"
#include "tower/interface_controller.h"
#include "tower/sound_switches.h"
#include "tower/turn_controller.h"

namespace {

using tp::Color;
using tp::Vec3;

constexpr float kW = kTowerBlockPitch;
constexpr float kH = kTowerFloorHeight;
// Long axis on x, height on y, width on z: 3 by 0.6 by 1. The face order in buildBlockTemplate and
// the bot's slide direction both count on x being the long axis.
const Vec3 kBlockScale{3 * kW, kH, kW};
// The blocks' collision boxes are a little narrower than the pitch, so that the blocks of
// one floor do not touch each other: a floor is not tied together, and fewer contacts.
constexpr float kBoxWidthShare = 0.96f;
// Light blocks, so that the blast's impulses of 0.5 to 1 throw the tower apart.
constexpr float kBlockMass = 0.05f;
// Half a floor below zero, at -0.3, so a block whose centre is at y = 0 rests exactly on the
// support.
constexpr float kSupportTop = -kH * 0.5f;
// Puts the lawn at -8.3. The 8 is also the length of the posts under the bomb and the flower pot,
// so change them together.
constexpr float kGroundTop = kSupportTop - 8;
constexpr float kExplosionRadius = 10;

tp::MaterialPtr material(Color c, float specular = 0.4f) {
  auto m = tp::makeMaterial(c);
  m->specular = specular;
  return m;
}

tp::SceneObject& meshObject(tp::World& world, const char* name, tp::MeshPtr mesh, tp::MaterialPtr mat,
                            tp::SceneObject* parent = nullptr) {
  tp::SceneObject& o = world.create(name, parent);
  o.add<tp::MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

tp::SceneObject& buildBlockTemplate(tp::World& world, const TowerDesign* design) {
  tp::SceneObject& block = world.create("Block");
  block.setTag("block");
  block.setLocalScale(kBlockScale);
  block.add<tp::RigidBody>().setMass(kBlockMass);
  block.add<tp::BoxVolume>(Vec3{1, 1, kBoxWidthShare});
  auto& controller = block.add<blockController>();
  // Stuck and free differ in brightness as well as in hue: a dark red and a bright green,
  // told apart also by eyes that can't tell red from green.
  controller.draggingColor = Color(0.72f, 0.16f, 0.16f, 1);
  controller.dropableColor = Color(0.62f, 1.0f, 0.5f, 1);
  controller.transparentBlock = material(controller.dropableColor);
  controller.transparentBlock->transparent = true;
  tp::meshes::RoundedBoxShape shape;
  shape.bevel = 0.06f;
  shape.displayScale = kBlockScale;
  using tp::meshes::BoxFace;
  const BoxFace faces[6] = {BoxFace::PosX, BoxFace::NegX, BoxFace::PosY, BoxFace::NegY, BoxFace::PosZ, BoxFace::NegZ};
  for (int i = 0; i < 6; ++i) {
    tp::MaterialPtr m = material(Color::white());
    if (design) m = i < 2 ? design->endGrain : (i < 4 ? design->topBottom : design->sides);
    meshObject(world, blockController::kFaceNames[i], tp::meshes::roundedBoxFace(faces[i], shape), m, &block);
  }
  block.setActive(false);
  return block;
}

// A round bomb with a curled fuse and a glowing spark, sitting by the tower's foot.
tp::SceneObject& buildBomb(tp::World& world) {
  tp::SceneObject& root = world.create("BoomMode");
  root.setPosition({-1.6f, kSupportTop, 3.4f});
  tp::SceneObject& post = meshObject(world, "Post", tp::meshes::cylinder(0.35f, 8), material(Color::hex(0xb9a6d6)), &root);
  // Centred 4 below the root with a length of 8, the post runs from the root's height of -0.3 down
  // to the ground at -8.3.
  post.setLocalPosition({0, -4, 0});
  tp::SceneObject& ball = meshObject(world, "Bomb", tp::meshes::sphere(0.55f), material(Color::hex(0x3d3a4f), 1.2f), &root);
  ball.setLocalPosition({0, 0.55f, 0});
  tp::SceneObject& cap = meshObject(world, "Cap", tp::meshes::cylinder(0.16f, 0.18f), material(Color::hex(0x8d88a3)), &root);
  cap.setLocalPosition({0, 1.12f, 0});
  tp::SceneObject& fuse = meshObject(world, "Fuse", tp::meshes::cylinder(0.04f, 0.45f), material(Color::hex(0xd9b77a)), &root);
  fuse.setLocalPosition({0.08f, 1.38f, 0});
  fuse.setLocalEulerAngles({0, 0, -20});
  auto sparkMaterial = material(Color::hex(0xffb347));
  sparkMaterial->emission = Color::hex(0xff8a00);
  sparkMaterial->unlit = true;
  tp::SceneObject& spark = meshObject(world, "Spark", tp::meshes::sphere(0.1f), sparkMaterial, &root);
  spark.setLocalPosition({0.17f, 1.6f, 0});
  return root;
}

// A flower pot by the tower's foot: the calm game without a bomb.
tp::SceneObject& buildClassicMark(tp::World& world) {
  tp::SceneObject& root = world.create("ClassicMode");
  root.setPosition({-1.6f, kSupportTop, 3.4f});
  tp::SceneObject& post = meshObject(world, "Post", tp::meshes::cylinder(0.35f, 8), material(Color::hex(0xb9a6d6)), &root);
  post.setLocalPosition({0, -4, 0});
  tp::SceneObject& pot = meshObject(world, "Pot", tp::meshes::cylinder(0.4f, 0.5f), material(Color::hex(0xf2a48f)), &root);
  pot.setLocalPosition({0, 0.25f, 0});
  tp::SceneObject& flower = world.create("Flower", &root);
  flower.add<tp::MeshRenderer>(figures::flower(6), std::vector<tp::MaterialPtr>{material(Color::hex(0xfbe7a1)),
                                                                                  material(Color::hex(0xf7a8c4)),
                                                                                  material(Color::hex(0x9fd8a8))});
  flower.setLocalPosition({0, 0.5f, 0});
  flower.setLocalScale({0.9f, 0.9f, 0.9f});
  return root;
}

// Returns the ground's controller, which the game controller listens to.
floorController& buildStage(tp::World& world) {
  // The support the tower stands on: not the ground, which ends the game.
  tp::SceneObject& support = world.create("Support");
  support.setPosition({kW, kSupportTop - 0.5f, kW});
  support.add<tp::BoxVolume>(Vec3{3.2f * kW, 1, 3.2f * kW});
  tp::meshes::RoundedBoxShape top;
  top.size = {3.2f * kW, 1, 3.2f * kW};
  top.bevel = 0.12f;
  meshObject(world, "Top", tp::meshes::roundedBox(top), material(Color::hex(0xe7dcf5)), &support);
  tp::SceneObject& pillar = meshObject(world, "Pillar", tp::meshes::cylinder(0.9f, 8), material(Color::hex(0xcdbfe6)), &support);
  pillar.setLocalPosition({0, -4.5f, 0});

  tp::SceneObject& ground = world.create("Ground");
  ground.setPosition({kW, kGroundTop - 0.5f, kW});
  ground.add<tp::BoxVolume>(Vec3{60, 1, 60});
  auto& landing = ground.add<floorController>();
  tp::SceneObject& lawn = meshObject(world, "Lawn", tp::meshes::plane({60, 60}, 4), material(Color::hex(0xbfe6c4), 0.1f), &ground);
  lawn.setLocalPosition({0, 0.5f, 0});
  return landing;
}

// Returns the camera's rig, which follows the game.
camController& buildCamera(tp::World& world) {
  tp::SceneObject& pivot = world.create("TowerAxis");
  pivot.setPosition({kW, 3, kW});
  tp::SceneObject& cam = world.create("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.add<tp::Camera>();
  camera.fieldOfView = 60;
  camera.clear = tp::CameraClear::Gradient;
  camera.backgroundColor = Color::hex(0xfbe3d6);
  camera.backgroundTop = Color::hex(0xc9dcf7);
  auto& rig = cam.add<camController>();
  rig.rotationPivot = &pivot;

  tp::SceneObject& sun = world.create("Sun");
  sun.setEulerAngles({50, 30, 0});
  sun.add<tp::Light>();
  return rig;
}

}  // namespace

TowerSceneParts buildTowerScene(tp::World& world, const TowerSceneOptions& options) {
  const std::vector<TowerDesign> designs = makeTowerDesigns();
  buildTowerBackground(world);
  TowerPanels panels = buildTowerPanels(world, designs, options.backToChoice);
  camController& rig = buildCamera(world);
  floorController& ground = buildStage(world);

  tp::SceneObject& blockTemplate = buildBlockTemplate(world, designs.empty() ? nullptr : &designs.front());
  tp::SceneObject& boom = buildBomb(world);
  tp::SceneObject& classic = buildClassicMark(world);

  tp::SceneObject& music = world.create("Music");
  auto& songs = music.add<tp::AudioSource>();
  songs.volume = 0.5f;
  songs.mute = !soundSwitchOn("Sound_Music");

  tp::SceneObject& controllerObject = world.create("GameController");
  controllerObject.setTag("GameController");
  auto& effects = controllerObject.add<tp::AudioSource>();
  effects.mute = !soundSwitchOn("Sound_SFX");
  auto& gc = controllerObject.add<gameController>();
  gc.blockObj = &blockTemplate;
  ground.listener = &gc;
  rig.game = &gc;
  gc.rig = &rig;
  gc.floorsModes = {&boom, &classic};
  gc.explosionRadius = kExplosionRadius;
  gc.unstableAdvice = panels.unstableAdvice;
  gc.useAds = options.useAds;
  gc.UsingPC = options.usingPC;
  // The computer's block slides out slowly enough to follow: its 3 units take about
  // 0.9 real seconds at the game's speed.
  gc.discardSpeedCPU = 0.95f;
  gc.soundBomb = sounds::blast();
  gc.soundClick = sounds::click();
  gc.soundClickDenied = sounds::clickDenied();
  gc.soundTicTac = sounds::tickTack();
  gc.soundBuy = sounds::buy();
  gc.soundCoinCount = sounds::coin();
  gc.soundSongs = {sounds::musicCalm(), sounds::musicPlayful()};
  gc.songsPlayer = &songs;

  interfaceController& ui = *panels.ui;
  // The panels drive the controller and show what it reports; it opens the setup panel
  // when it is created.
  ui.gc = &gc;
  ui.rig = &rig;
  if (panels.slider) panels.slider->rig = &rig;
  // The tower is kept clear of the bar above it and of the turn's name below it.
  rig.uiOverTower = {panels.gameBar, panels.banner ? &panels.banner->object() : nullptr};
  gc.listener = &ui;
  if (!ui.blocksMatF1.empty() && !ui.blocksMatF2.empty() && !ui.blocksMatF3.empty())
    gc.defaultDesign = {ui.blocksMatF1.front(), ui.blocksMatF2.front(), ui.blocksMatF3.front()};
  ui.SFX_Source = &effects;
  ui.Music_Source = &songs;

  tp::SceneObject& glue = world.create("TowerGlue");
  auto& desktop = glue.add<TowerDesktopControls>();
  desktop.ui = &ui;
  desktop.gc = &gc;
  desktop.debugOverlay = panels.stabilityInfo;
  if (panels.stabilityInfo) panels.stabilityInfo->setActive(options.debugOverlay);
  auto& banner = glue.add<TowerTurnBanner>();
  banner.gc = &gc;
  banner.banner = panels.banner;
  auto& setup = glue.add<TowerSetupChoices>();
  setup.ui = &ui;
  setup.mode = options.mode;
  setup.floors = options.floors;
  auto& modes = glue.add<TowerModeButtons>();
  modes.boom = panels.boomButton;
  modes.classic = panels.classicButton;

  buildTowerSpecialPlay(world, ui, gc, options.backToChoice);

  TowerServiceAnchors services;
  services.ui = &ui;
  services.noticeOver = panels.setupTitle;
  for (const TowerDesign& d : designs) services.designNames.push_back(d.name);
  placeTowerServices(world, services);
  // The computer's turns are play too: the player watches them.
  const auto shown = [](const tp::SceneObject* o) { return o && o->activeInHierarchy(); };
  keepScreenOnWhile(world, [&gc, &ui, shown] {
    return gc.gameStatus == GameStatus::Playing && tp::Time::timeScale() > 0 && shown(ui.panelJuego) &&
           !shown(ui.panelOptions) && !shown(ui.panelConfig) && !shown(ui.panelFinish) && !shown(ui.panelTutorial);
  });
  return {gc, ui};
}
