/*
 * Builds what the player sees of the next-move hint and connects it to NextMoveHint, which does
 * the work. The button calls ShowHint, the path object is what gets drawn over the maze, and the
 * stuck panel leads to a replay or back to play. The panels must be built first, because the
 * button goes into the bar that mg.MainMenuPanel points to.
 */
#include "scenes/maze_scene_hint.h"

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "maze/next_move_hint.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/maze_scene_assets.h"
#include "scenes/maze_scene_glue.h"
#include "scenes/maze_scene_panels.h"
#include "services/rewarded_video.h"

namespace {

using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

// The longest glide on the largest grid crosses 14 cells.
constexpr int kDots = 16;

// All markers are made once and the whole path starts hidden. The head is child 0 and the dots are
// children 1 to 16, two more than the longest glide needs.
tp::SceneObject& buildPath(tp::World& world) {
  const auto& looks = maze_assets::looks();
  tp::SceneObject& path = world.create("HintPath");
  tp::SceneObject& head = world.create("Head", &path);
  head.add<tp::MeshRenderer>(looks.hintHead, looks.hintPathMaterial).castShadows = false;
  head.add<tp::Animator>().addState({"Pulse", tp::Motion::Pulse, 1.6f, 0.25f});
  for (int i = 0; i < kDots; ++i) {
    tp::SceneObject& dot = world.create("Dot", &path);
    dot.add<tp::MeshRenderer>(looks.hintDot, looks.hintPathMaterial).castShadows = false;
    dot.add<tp::Animator>().addState({"Pulse", tp::Motion::Pulse, 1.6f, 0.35f});
  }
  path.setActive(false);
  return path;
}

// Stands directly above the bottom bar. The two buttons are 410 wide and centred at -225 and 225,
// which leaves 40 between them.
tp::SceneObject& buildStuckPanel(tp::SceneObject& root, NextMoveHint& hint) {
  tp::SceneObject& panel =
      ui::panel(root, "HintStuck", UiRect::at(tp::Anchor::bottom, {0, kMazeBottomBarHeight}, {940, 400}));
  panel.add<tp::UiCardFit>();
  auto& title = ui::text(panel, "Title", UiRect::at(tp::Anchor::top, {0, -40}, {880, 150}),
                         "Some colours can't be reached\nfrom here any more", 56);
  title.bold = true;
  ui::button(panel, "Replay", UiRect::at(tp::Anchor::bottom, {-225, 50}, {410, 130}), "REPLAY",
             [&hint] { hint.ReplayMaze(); }, style::sky);
  ui::button(panel, "Close", UiRect::at(tp::Anchor::bottom, {225, 50}, {410, 130}), "KEEP TRYING",
             [&hint] { hint.CloseStuckPanel(); }, style::paper);
  return panel;
}

}  // namespace

NextMoveHint& buildMoveHint(tp::World& world, mapGenerator& mg, controls& input) {
  tp::SceneObject& holder = world.create("MoveHint");
  NextMoveHint& hint = holder.add<NextMoveHint>();
  hint.mg = &mg;
  hint.input = &input;
  hint.path = &buildPath(world);
  // Past the free hints, each one is the reward of a watched video.
  hint.requestVideo = [&hint](std::function<void()> granted) {
    // The request can end long after this call, so granted is copied into the inner callback. A
    // video that wasn't watched leads to nothing: no hint is given.
    requestRewardedVideo(hint, mapGenerator::kRewardHint, [granted](bool watched) {
      if (watched) granted();
    });
  };

  tp::SceneObject& bar = *mg.MainMenuPanel;
  tp::UiButton& button = ui::button(bar, "Hint", UiRect::at(tp::Anchor::bottom, {0, 70}, {300, 130}), "HINT",
                                    [&hint] { hint.ShowHint(); }, style::lemon);
  // Relies on the button builder naming its text "Label"; the result isn't checked for null.
  hint.buttonLabel = button.object().findChild("Label")->get<tp::UiText>();
  // The behaviour sits on an object of its own, so that hiding the button doesn't also stop what
  // has to show it again.
  auto& offer = world.create("HintOffer").add<MazeInPlayOffer>();
  offer.offer = &button.object();
  offer.input = &input;
  // Added beside the bar, not inside it, so hiding the bar doesn't hide the panel.
  hint.stuckPanel = &buildStuckPanel(*bar.parent(), hint);
  return hint;
}
