/*
 * Lays out the maze's interface on one canvas: the top bar, the level's banner, the completed
 * card, the skins and the swipe bubble. While building, it stores the labels and panels that
 * change during play in the generator's fields, and the buttons call back into the generator or
 * the controls. The few parts that the scene needs itself are returned in MazePanels. Panels that
 * open later start inactive, and the pause button gets its action last, once the pause panel
 * exists.
 */
#include "scenes/maze_scene_panels.h"

#include <string>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/maze_scene_assets.h"
#include "scenes/maze_scene_glue.h"
#include "scenes/maze_scene_pause.h"
#include "scenes/scene_veil.h"

namespace {

using tp::Color;
using tp::UiRect;
using tp::Vec2;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr Vec2 kTop = tp::Anchor::top, kBottom = tp::Anchor::bottom, kCentre = tp::Anchor::centre;
// Fully opaque, unlike a plain panel colour, for a card that opens over other words.
constexpr Color kModalCard = style::panel.withAlpha(1);

// Places a piece by its distance from the card's top, given as a positive number and negated
// because y points up. x moves it off the middle: row(380, {480, 150}, -170) covers 380 to 530
// from the top and -410 to 70 across.
UiRect row(float fromTop, Vec2 size, float x = 0) { return UiRect::at(kTop, {x, -fromTop}, size); }

// Hands the same text back, so a label can be made bold within the expression that creates it.
tp::UiText& bold(tp::UiText& t) {
  t.bold = true;
  return t;
}

// Returns the pause button with no action yet, since the pause panel is built after this bar.
// Setting mg.MainMenuPanel here is what lets the hint add its button to the same bar later.
tp::UiButton& buildTopBar(tp::SceneObject& root, mapGenerator& mg, controls& input) {
  tp::SceneObject& bar = ui::group(root, "MainMenu", UiRect::stretched());
  mg.MainMenuPanel = &bar;

  tp::SceneObject& level = ui::panel(bar, "Level", UiRect::at({0, 1}, {40, -60}, {240, 170}), style::lemon);
  ui::text(level, "Caption", UiRect::at(kTop, {0, -12}, {240, 50}), "LEVEL", 40, style::inkSoft);
  mg.levelLbl = &bold(ui::text(level, "Number", UiRect::at(kBottom, {0, 12}, {240, 100}), "1", 92));

  tp::SceneObject& points = ui::panel(bar, "Points", UiRect::at({0, 1}, {310, -90}, {300, 110}), style::paper);
  ui::text(points, "Gem", UiRect::at({0, 0.5f}, {55, 0}, {70, 70}), "●", 60, Color::hex(0x4dabf7));
  // The "0" is just a first text; MazePointsLabel writes the stored points into it every frame, so
  // nothing else has to refresh it after an award or a purchase.
  root.world().create("PointsMirror").add<MazePointsLabel>().label =
      &bold(ui::text(points, "Amount", UiRect::stretched(90, 0, 20, 0), "0", 60));

  ui::button(bar, "Skins", UiRect::at({1, 1}, {-195, -80}, {210, 130}), "SKINS", [&mg] { mg.ShowOrHidePanelSkins(); },
             style::rose);
  tp::UiButton& skip = ui::button(bar, "Skip", UiRect::at({1, 1}, {-40, -240}, {260, 130}), "SKIP ▶",
                                  [&mg] { mg.ShowRewardedVideoSkip(); }, style::sky);
  mg.RequestSkipButton = &skip;
  // Kept on its own object, because it must go on running while the button it controls is hidden.
  auto& offer = root.world().create("SkipOffer").add<MazeInPlayOffer>();
  offer.offer = &skip.object();
  offer.input = &input;
  return ui::button(bar, "Pause", UiRect::at({1, 1}, {-40, -80}, {130, 130}), "II", {}, style::lavender);
}

// Starts hidden: MazeIntro shows it once the level is laid out and hides it before the ball is
// released.
tp::SceneObject& buildIntro(tp::SceneObject& root, mapGenerator& mg) {
  tp::SceneObject& banner = ui::panel(root, "Intro", UiRect::at(kCentre, {0, 380}, {780, 250}), style::panel);
  mg.LevelNo = &bold(ui::text(banner, "Text", UiRect::at(kTop, {0, -30}, {780, 130}), "LEVEL 1", style::titleSize));
  ui::text(banner, "Tip", UiRect::at(kBottom, {0, 30}, {780, 60}), "clear every colour", 44, style::inkSoft);
  banner.add<tp::UiCardFit>();
  banner.setActive(false);
  return banner;
}

// Finds the flowers by the tag that the flower template sets, so the two must stay the same.
void removeFlowers() {
  for (tp::SceneObject* f : tp::findAllWithTag("flower")) tp::destroy(*f);
}

// Returns the NEXT LEVEL button, which the bot presses when it plays. The rows leave room for each
// other: the title ends 230 from the top and the points begin at 240, with the buttons starting at
// 380, 560 and 700.
tp::UiButton& buildCompleted(tp::SceneObject& root, mapGenerator& mg, controls& input) {
  // Over the maze, above the offers below it.
  tp::SceneObject& panel = ui::group(root, "Completed", UiRect::stretched(0, kMazeBottomBarHeight, 0, 0));
  mg.panelCompleted = &panel;
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(kBottom, {0, 0}, {980, 860}));
  card.add<tp::UiCardFit>();
  mg.panelCompletedText = &bold(ui::text(card, "Title", row(30, {920, 200}), "LEVEL 1\nCOMPLETED", 92));
  // Room for two lines: the doubled award reads "+N GEMS", then "EARNED".
  mg.pointsEarned = &ui::text(card, "Points", row(240, {920, 120}), "+0 points earned", 52, Color::hex(0x2f9e6e));

  // Beside it, room for CHALLENGE (added with the challenges).
  tp::UiButton& next = ui::button(card, "Next", row(380, {480, 150}, -170), "NEXT LEVEL", [&mg] { mg.GoToNextLevel(); });
  ui::button(card, "Replay", row(560, {400, 130}, -210), "REPLAY",
             [&mg, &panel] {
               // A replay stays in the same scene, so what the end of the level brought out has to
               // be put away by hand: this panel, the butterflies and the flowers. The level is
               // then set up again before the controls are released, and no intro runs, since that
               // belongs to the scene's start.
               panel.setActive(false);
               if (mg.Butterflies) mg.Butterflies->setActive(false);
               removeFlowers();
               mg.RepeatLevel();
               mg.StartGameControls();
             },
             style::sky);
  ui::button(card, "Path", row(560, {400, 130}, 210), "WATCH PATH",
             [&input, &panel] {
               // The panel covers much of the maze, so it goes before the path is replayed.
               panel.setActive(false);
               input.PathRun();
             },
             style::lavender);
  // A video doubles the award; once granted the offer stays away for the level.
  tp::UiButton& twice = ui::button(card, "Double", row(700, {400, 130}, -210), "▶ x2 POINTS",
                                   [&mg] { mg.ShowRewardedVideoDouble(); }, style::lemon);
  // Kept as the object and not the button, so that the whole offer can be switched off.
  mg.panelRewardedX2 = &twice.object();
  ui::button(card, "Home", row(700, {400, 130}, 210), "HOME", [&mg] { mg.GoToHome(); }, style::rose);
  panel.setActive(false);
  return next;
}

// Builds one entry per skin in three columns and five lines. The wallet's amount and the entries
// are handed to the generator, and the panel stays hidden until ShowOrHidePanelSkins is called.
void buildSkins(tp::SceneObject& root, mapGenerator& mg) {
  const auto& looks = maze_assets::looks();
  tp::SceneObject& panel = scene_veil::veil(root, "Skins", scene_veil::kOverGame);
  mg.panelSkins = &panel;
  // Opaque: the skins may open over the completed panel, whose words would show through.
  // Narrow enough that three of it stand side by side on a phone turned on its side.
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(kCentre, {0, -20}, {800, 1830}), kModalCard);
  card.add<tp::UiCardFit>();
  bold(ui::text(card, "Title", row(30, {740, 110}), "BALL SKINS", style::titleSize));
  tp::SceneObject& wallet = ui::panel(card, "Wallet", row(160, {330, 130}, -185), style::paper);
  ui::text(wallet, "Gem", UiRect::at({0, 0.5f}, {50, 0}, {60, 60}), "●", 54, Color::hex(0x4dabf7));
  mg.skinsUserPoints = &bold(ui::text(wallet, "Amount", UiRect::stretched(80, 0, 20, 0), "0", 56));
  tp::UiButton& more = ui::button(card, "AddPoints", row(160, {280, 130}, 185), "▶ +250",
                                  [&mg] { mg.ShowRewardedVideoCoinsReward(); }, style::lemon);
  mg.panelAddPoints = &more.object();

  using Buy = void (mapGenerator::*)(int);
  for (int n = 0; n < maze_assets::kSkinCount; ++n) {
    const int col = n % 3, line = n / 3;
    tp::SceneObject& entry = ui::panel(card, "Skin" + std::to_string(n),
                                       row(305 + line * 272.0f, {240, 262}, (col - 1) * 255.0f), Color::hex(0xf1ecfb));
    const UiRect swatch = UiRect::at(kTop, {0, -16}, {92, 92});
    // A corner radius of half the side makes a disc: 50 for the ring of 100, 46 for the ball of
    // 92. Both have their centre 62 below the entry's top, so the ring shows as an even rim of 4.
    ui::image(entry, "Ring", UiRect::at(kTop, {0, -12}, {100, 100}), Color(0.23f, 0.21f, 0.31f, 0.18f)).cornerRadius = 50;
    ui::image(entry, "Ball", swatch, looks.ballSkins[static_cast<std::size_t>(n)]->color).cornerRadius = 46;
    const UiRect action = UiRect::at(kBottom, {0, 12}, {216, 130});
    // This badge and the buy and use buttons share one rectangle, so one at most should be active
    // at a time.
    tp::SceneObject& selected = ui::panel(entry, "selected", action, style::mint);
    bold(ui::text(selected, "Text", UiRect::stretched(), "IN USE", 40));
    tp::SceneObject& locked = ui::panel(entry, "locked", swatch, Color(0.23f, 0.21f, 0.31f, 0.5f));
    locked.get<tp::UiImage>()->cornerRadius = 46;
    bold(ui::text(locked, "Text", UiRect::stretched(), "?", 64)).color = Color::white();
    // The price is only the button's text; the handler passes on nothing but the skin's number.
    // The limits here and in the choice of method below must therefore agree, and the amounts must
    // match what those methods take. Skin 8, for example, reads 600 and goes to BuySkinLvl2, skin
    // 9 reads 1000 and goes to BuySkinLvl3.
    const int price = n <= 5 ? 300 : n <= 8 ? 600 : n <= 11 ? 1000 : 1500;
    const Buy buy = n <= 5    ? &mapGenerator::BuySkinLvl1
                    : n <= 8  ? &mapGenerator::BuySkinLvl2
                    : n <= 11 ? &mapGenerator::BuySkinLvl3
                              : &mapGenerator::BuySkinLvl4;
    // buy and n are copied into the handler, as both are gone by the time the button is pressed.
    ui::button(entry, "buy", action, "● " + std::to_string(price),
               [&mg, buy, n] { (mg.*buy)(n); }, style::peach)
        .object()
        .findChild("Label")
        ->get<tp::UiText>()
        ->size = 40;
    ui::button(entry, "use", action, "USE", [&mg, n] { mg.ChangeSkin(n); }, style::sky)
        .object()
        .findChild("Label")
        ->get<tp::UiText>()
        ->size = 40;
    // Entries are added in the order of their numbers, so an entry's place matches its skin.
    mg.allSkins.push_back(&entry);
  }
  ui::button(card, "Close", UiRect::at(kBottom, {0, 30}, {420, 130}), "DONE", [&mg] { mg.ShowOrHidePanelSkins(); },
             style::mint);
  panel.setActive(false);
}

// Anchored at the lower left corner with no offset, because SwipeHintLabel overwrites the position
// with a screen point divided by the canvas scale. That behaviour also shows and hides the bubble.
tp::SceneObject& buildHintBubble(tp::SceneObject& root) {
  UiRect at = UiRect::at({0, 0}, {0, 0}, {470, 110});
  at.bleed = true;  // placed at the screen point over its wall
  tp::SceneObject& bubble = ui::panel(root, "SwipeHint", at, style::paper);
  bold(ui::text(bubble, "Text", UiRect::stretched(), "Swipe to roll!", 54));
  bubble.setActive(false);
  return bubble;
}

}  // namespace

// The skins come after the completed panel, over which they may open. The pause panel is built
// last, when the generator's other panels are in place.
MazePanels buildMazePanels(tp::World& world, mapGenerator& mg, controls& input,
                           const std::function<void()>& backToChoice) {
  tp::SceneObject& root = ui::canvas(world, "Interface");
  MazePanels out;
  out.hintBubble = &buildHintBubble(root);
  tp::UiButton& pauseButton = buildTopBar(root, mg, input);
  out.introBanner = &buildIntro(root, mg);
  out.nextButton = &buildCompleted(root, mg, input);
  buildSkins(root, mg);
  MazePause& pause = buildMazePause(root, mg, input, backToChoice);
  // pause is itself a reference, so the handler keeps hold of the pause object and not of a local
  // that ends here.
  pauseButton.onClick.add([&pause] { pause.Pause(); });
  return out;
}
