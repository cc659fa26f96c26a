/*
 * Builds the tower game's interface and connects it to one interfaceController. buildTowerPanels
 * makes the canvas and the controller first; each builder then creates its panel, stores pointers
 * to the widgets in the controller or in the returned TowerPanels, and gives the buttons callbacks
 * that call the controller. Those callbacks hold the controller by reference, so it must live as
 * long as the buttons do. The options, finish and tutorial panels are switched off once built,
 * while the game and setup panels are left on. The background is a separate canvas with its own
 * controller.
 */
#include "scenes/tower_scene_panels.h"

#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "tower/background_controller.h"
#include "tower/height_controller.h"
#include "tower/interface_controller.h"
#include "tower/show_text_for_seconds.h"
#include "tower/turn_controller.h"

namespace {

using tp::Color;
using tp::UiRect;
using tp::Vec2;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr Vec2 kTop = tp::Anchor::top, kBottom = tp::Anchor::bottom, kCentre = tp::Anchor::centre;

// fromTop counts downwards from the parent's top edge, while y grows upwards, hence the minus
// sign: row(330, size) lands at y = -330. x is an offset from the parent's middle.
UiRect row(float fromTop, Vec2 size, float x = 0) { return UiRect::at(kTop, {x, -fromTop}, size); }

tp::UiText& label(tp::SceneObject& parent, const char* name, const UiRect& rect, const char* text,
                  float size = style::textSize, bool bold = false) {
  tp::UiText& t = ui::text(parent, name, rect, text, size);
  t.bold = bold;
  return t;
}

// A "-" value "+" stepper; the value label is returned.
tp::UiText& stepper(tp::SceneObject& card, const char* name, float fromTop, interfaceController& c,
                    void (interfaceController::*step)(int)) {
  label(card, name, row(fromTop, {320, 130}, -290), name);
  // The buttons pass a change of -1 or +1, not a new value, so the method given as step has to
  // keep its own count and limits. step is captured by value because the parameter is gone by the
  // time of a press.
  ui::button(card, "Less", row(fromTop, {130, 130}, 20), "-", [&c, step] { (c.*step)(-1); }, style::peach);
  // Starts empty: the caller stores this label in the controller, which is where its text has to
  // come from.
  tp::UiText& value = label(card, "Value", row(fromTop, {160, 130}, 170), "", 64, true);
  ui::button(card, "More", row(fromTop, {130, 130}, 320), "+", [&c, step] { (c.*step)(1); }, style::peach);
  return value;
}

tp::SceneObject& fullPanel(tp::SceneObject& root, const char* name) {
  return ui::group(root, name, UiRect::stretched());
}

void avoidTouch(tp::SceneObject& o) { o.setTag("avoidTouchscreen"); }

// Placed from the row's right edge: in a row 900 wide the switch covers 590 to 790, and the
// caption in switchRow ends at 20 + 550 = 570. Widening either one uses up that gap of 20.
const UiRect kSwitchRect = UiRect::at({1, 0.5f}, {-110, 0}, {200, 130});

tp::SceneObject& switchRow(tp::SceneObject& card, const char* name, const char* caption) {
  // Each row made here gets the same place on the card, so two of them visible together would lie
  // on top of each other.
  tp::SceneObject& group = ui::group(card, name, row(610, {900, 130}));
  // Ends just before the switch, so that a long caption never runs under it.
  label(group, "Caption", UiRect::at({0, 0.5f}, {20, 0}, {550, 100}), caption).halign = tp::HAlign::Right;
  return group;
}

void buildConfig(tp::SceneObject& root, interfaceController& c, const std::vector<TowerDesign>& designs,
                 TowerPanels& out) {
  tp::SceneObject& panel = fullPanel(root, "PanelConfig");
  // The whole panel goes to the controller, so the coins, the card and the offers can be shown or
  // hidden with one object.
  c.panelConfig = &panel;
  tp::SceneObject& coins = ui::panel(panel, "Coins", UiRect::at({1, 1}, {-30, -30}, {300, 110}), style::lemon);
  ui::text(coins, "Coin", UiRect::at({0, 0.5f}, {60, 0}, {80, 80}), "●", 64, Color::hex(0xe9b949));
  c.coinsLbl = &label(coins, "Amount", UiRect::stretched(90, 0, 20, 0), "0", 56, true);

  // Narrow enough that its two halves stand side by side, between the offers, on a phone on its side.
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(kBottom, {0, 50}, {940, 1390}));
  card.add<tp::UiCardFit>();
  out.setupTitle = &label(card, "Title", row(30, {900, 110}), "Block Tower", style::titleSize, true).object();
  // Tall enough that the mode not chosen, drawn smaller, is still a fingertip's size.
  out.boomButton = ui::button(card, "Boom", row(165, {420, 145}, -220), "BOOM", [&c] { c.setMode(0); }, style::rose)
                       .object()
                       .get<tp::UiImage>();
  // Both mode buttons hand out their background image rather than the button, the type that
  // TowerModeButtons keeps for lighting up the chosen mode. The numbers 0 and 1 are all that
  // setMode gets to tell the modes apart.
  out.classicButton =
      ui::button(card, "Classic", row(165, {420, 145}, 220), "CLASSIC", [&c] { c.setMode(1); }, style::sky)
          .object()
          .get<tp::UiImage>();
  // Despite their names, setFloors and setPlayer receive a step of -1 or +1 here, not a total.
  c.floorsLbl = &stepper(card, "Floors", 330, c, &interfaceController::setFloors);
  c.configPlayers = &stepper(card, "Players", 470, c, &interfaceController::setPlayer);

  // One of the two shows at a time: play alone with one player, the computer's seat with more.
  tp::SceneObject& alone = switchRow(card, "PlayAlonePanel", "Play alone");
  c.playAlonePanel = &alone;
  // The handlers on both switches drop the toggle's new state, so the controller has to work it
  // out for itself. The starting values, off here and on for the computer, are therefore best
  // changed together with the controller's.
  c.playAlone = &ui::toggle(alone, "PlayAlone", kSwitchRect, false, [&c](bool) { c.ChangePlayAlone(); });
  tp::SceneObject& computer = switchRow(card, "ComputerPlaysPanel", "Computer plays");
  c.computerPlaysPanel = &computer;
  c.computerPlays = &ui::toggle(computer, "ComputerPlays", kSwitchRect, true, [&c](bool) { c.ChangeComputerPlays(); });

  // The arrows are centred on the picture: 800 + 160 / 2 and 760 + 240 / 2 both give 880.
  // setDesign, too, receives a step and not an index.
  ui::button(card, "DesignPrev", row(800, {130, 160}, -300), "◀", [&c] { c.setDesign(-1); }, style::lavender);
  ui::button(card, "DesignNext", row(800, {130, 160}, 300), "▶", [&c] { c.setDesign(1); }, style::lavender);
  // With no designs the picture gets a null texture, as front() on an empty list would be
  // undefined.
  tp::UiImage& preview = ui::image(card, "Design", row(760, {240, 240}), Color::white(),
                                   designs.empty() ? nullptr : designs.front().preview);
  preview.cornerRadius = 24;
  c.currentDesign = &preview;
  // A child of the picture, stretched over it, so it moves and hides with it. The veil is 0.55
  // opaque, which leaves a locked design visible underneath.
  tp::SceneObject& lock = ui::panel(preview.object(), "Locked", UiRect::stretched(), Color(0.23f, 0.21f, 0.31f, 0.55f));
  label(lock, "Text", UiRect::stretched(), "LOCKED", 44, true).color = Color::white();
  c.locked = &lock;
  // The label counts from 1, while the lists of designs count from 0.
  c.designIndexLbl = &label(card, "DesignIndex", row(1005, {200, 60}), "1", 44);

  // Well above START, which stays in view (greyed) while the design is locked.
  tp::SceneObject& buy = ui::group(card, "PanelBuyDesign", row(1075, {600, 130}));
  // The 500 is only text. BuyDesign gets no price from here, so a new price has to be changed in
  // both places.
  ui::button(buy, "Buy", UiRect::stretched(), "Buy for 500 ●", [&c] { c.BuyDesign(); }, style::lemon);
  c.panelBuyDesign = &buy;

  // This button passes false and PLAY AGAIN on the finish panel passes true, which lets StartGame
  // tell a start from the setup panel from a replay.
  tp::UiButton& start = ui::button(card, "Start", UiRect::at(kBottom, {0, 40}, {560, 130}), "START",
                                   [&c] { c.StartGame(false); }, style::mint);
  c.startGameButton = &start;
  out.startButton = &start.object();

  // Cleared first so that the previews can't pile up behind older entries. They follow the order
  // of the material lists filled in buildTowerPanels, so one index picks the same design in all of
  // them.
  c.designs.clear();
  for (const TowerDesign& d : designs) c.designs.push_back(d.preview);
}

void buildGame(tp::SceneObject& root, interfaceController& c, TowerPanels& out) {
  tp::SceneObject& panel = fullPanel(root, "PanelJuego");
  c.panelJuego = &panel;
  tp::SceneObject& bar = ui::panel(panel, "Bar", UiRect::at(kTop, {0, -24}, {1030, 150}), style::panel);
  out.gameBar = &bar;
  c.floorsReached = &label(bar, "Floors", UiRect::at({0, 0.5f}, {40, 0}, {330, 100}), "FLOORS: 0", 46, true);
  c.floorsReached->halign = tp::HAlign::Left;
  c.playerLbl = &label(bar, "Player", UiRect::at(kCentre, {-20, 0}, {300, 100}), "PLAYER: 1", 46, true);
  c.userCoins = &label(bar, "Coins", UiRect::at({1, 0.5f}, {-170, 0}, {200, 100}), "0", 46, true);
  c.userCoins->halign = tp::HAlign::Right;
  tp::UiButton& pause = ui::button(bar, "Pause", UiRect::at({1, 0.5f}, {-10, 0}, {130, 130}), "II",
                                   [&c] { c.ShowPanelOptions(); }, style::lavender);
  avoidTouch(pause.object());

  tp::UiText& plus = label(panel, "AddCoin", UiRect::at({1, 1}, {-230, -190}, {200, 90}), "", 64, true);
  // The second argument is the alpha: the text starts fully transparent, so nothing shows before
  // the first coin.
  plus.color = Color::hex(0xe0a21a, 0);
  plus.outline = Color::white();
  // The controller keeps the component that sits on the label's object, not the label itself.
  c.addCoin = &plus.object().add<showTextForSeconds>();

  tp::UiText& info = label(panel, "Info", UiRect::at({0, 0}, {370, 24}, {700, 40}), "", 24);
  info.halign = tp::HAlign::Left;
  info.color = style::inkSoft;
  c.info = &info;
  info.object().setActive(false);  // a developer's figure: the debug overlay shows it
  out.stabilityInfo = &info.object();

  tp::SceneObject& warning = ui::panel(panel, "UnstableAdvice", UiRect::at(kTop, {0, -200}, {760, 100}), style::rose);
  label(warning, "Text", UiRect::stretched(), "Careful, the tower is wobbling!", 44, true);
  warning.setActive(false);
  // Starts hidden and goes out through TowerPanels instead of the controller, so whoever receives
  // the panels has to switch it on.
  out.unstableAdvice = &warning;

  tp::SceneObject& banner = ui::panel(panel, "TurnBanner", UiRect::at({0, 0}, {200, 90}, {340, 90}), style::mint);
  auto& turn = banner.add<turnController>();
  // The box is the image that belongs to the banner's own panel, so the turn controller can
  // recolour the banner without a second widget.
  turn.turnBox = banner.get<tp::UiImage>();
  turn.turnLbl = &label(banner, "Text", UiRect::stretched(), "Player 1", 44, true);
  out.banner = &turn;

  // A fingertip wide; kept clear of the screen's edges by half the cue, which overhangs its ends.
  tp::UiImage& track = ui::image(panel, "HeightSlider", UiRect::at({1, 0.5f}, {-30, -60}, {150, 900}),
                                 Color::hex(0xffffff, 0.55f));
  // Half the track's width of 150, which makes its ends full half circles; the cue's 35 is
  // likewise half its height of 70.
  track.cornerRadius = 75;
  avoidTouch(track.object());
  track.object().add<tp::UiCardFit>().margin = 50;
  tp::UiImage& cue = ui::image(track.object(), "Cue", UiRect::at(kCentre, {0, 0}, {170, 70}), style::lavender);
  cue.cornerRadius = 35;  // a press on it goes to the slider, which holds it where it was grabbed
  auto& slider = track.object().add<heightController>();
  // The slider's component sits on the track and moves the cue through this pointer, so the cue
  // must remain the track's child for its position to be measured from the track's middle.
  slider.cueTransform = &cue.object();
  // The cue is anchored to the middle of a track 900 high, so -450 is its lower end. A change to
  // the track's height has to change this number too.
  cue.object().get<UiRect>()->anchoredPosition.y = -450;  // the camera starts at the bottom
  out.slider = &slider;
}

// Carries the two widgets of a sound row from soundSwitch to buildOptions, which passes them on to
// the controller. The pointers don't own anything; the widgets belong to the scene.
struct SoundSwitch {
  tp::UiImage* icon;
  tp::UiText* state;
};

SoundSwitch soundSwitch(tp::SceneObject& card, const char* name, float fromTop, const char* caption,
                        std::function<void()> onClick) {
  label(card, name, row(fromTop, {400, 110}, -170), caption);
  tp::UiButton& b = ui::button(card, "Switch", row(fromTop, {200, 130}, 200), "", std::move(onClick), Color::white());
  // The icon is the button's own background image, so fading it fades the whole button.
  tp::UiImage& icon = *b.object().get<tp::UiImage>();
  // A quarter opaque goes with the "OFF" below: the row is drawn as switched off until the
  // controller updates both.
  icon.color = Color::white().withAlpha(0.25f);
  return {&icon, &label(b.object(), "State", UiRect::stretched(), "OFF", 44, true)};
}

void buildOptions(tp::SceneObject& root, interfaceController& c) {
  tp::SceneObject& panel = fullPanel(root, "PanelOptions");
  c.panelOptions = &panel;
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(kCentre, {0, 0}, {860, 900}));
  card.add<tp::UiCardFit>();
  label(card, "Title", row(40, {700, 120}), "Paused", style::titleSize, true);
  ui::button(card, "Resume", row(200, {560, 130}), "RESUME", [&c] { c.ShowGamePanel(); }, style::mint);
  // Both sound rows share one handler, and the string alone tells it which of the two to change,
  // so the spelling has to match what VolumeControl expects.
  const SoundSwitch sfx = soundSwitch(card, "Sound", 380, "Sound", [&c] { c.VolumeControl("Sound_SFX"); });
  c.SFXImage = sfx.icon;
  c.SFXState = sfx.state;
  const SoundSwitch music = soundSwitch(card, "Music", 530, "Music", [&c] { c.VolumeControl("Sound_Music"); });
  c.MusicImage = music.icon;
  c.MusicState = music.state;
  ui::button(card, "Setup", row(720, {560, 130}), "BACK TO SETUP", [&c] { c.ShowConfigPanel(); }, style::peach);
  // Switched off last, when its widgets are in place and the controller has its pointers to them.
  panel.setActive(false);
}

void buildTutorial(tp::SceneObject& root, interfaceController& c, TowerPanels& out) {
  tp::SceneObject& panel = fullPanel(root, "PanelTutorial");
  c.panelTutorial = &panel;
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(kCentre, {0, 0}, {900, 1100}));
  card.add<tp::UiCardFit>();
  label(card, "Title", row(40, {800, 120}), "How to play", style::titleSize, true);
  tp::UiText& how = label(card, "Text", row(180, {780, 640}),
                          "Hold a block until it lifts.\n\nSlide it out of the tower: red while it still "
                          "touches, green once it is free.\n\nLet go of a green block: it drops away and a "
                          "new block is laid on top.\n\nSwipe to turn the camera, slide up and down to climb, "
                          "pinch to zoom.\n\nDon't let a block reach the ground!",
                          46);
  // The line breaks in the text only separate the paragraphs; the longer sentences need wrapping
  // to stay within the 780 width. The box ends at 180 + 640 = 820, and the button starts at 1100 -
  // 50 - 130 = 920.
  how.wrap = true;
  tp::UiButton& ok = ui::button(card, "GotIt", UiRect::at(kBottom, {0, 50}, {500, 130}), "GOT IT!",
                                [&c] { c.ShowPanelTutorial(); }, style::mint);
  // The button's object also goes out with the panels, so code outside the controller can find it
  // and press it.
  out.tutorialButton = &ok.object();
  panel.setActive(false);
}

void buildFinish(tp::SceneObject& root, interfaceController& c) {
  tp::SceneObject& panel = fullPanel(root, "PanelFinish");
  c.panelFinish = &panel;
  // The last row's room is for CHALLENGE A FRIEND (added with the challenges).
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(kCentre, {0, -80}, {940, 1390}));
  card.add<tp::UiCardFit>();
  label(card, "Title", row(40, {860, 120}), "The tower fell!", style::titleSize, true);
  // The result lines are created empty, since their text depends on how the game went; the
  // controller keeps the pointers to fill them.
  c.finishFall = &label(card, "Fall", row(150, {860, 56}), "", 44);
  c.finishFall->color = style::inkSoft;
  c.finishFloors = &label(card, "Floors", row(210, {860, 70}), "", 54);
  // Room for one line of each of six people at one device.
  c.finishBlocks = &label(card, "Blocks", row(285, {860, 180}), "", 54);
  tp::SceneObject& coins = ui::panel(card, "Coins", row(470, {360, 100}), style::lemon);
  ui::text(coins, "Coin", UiRect::at({0, 0.5f}, {60, 0}, {80, 80}), "●", 64, Color::hex(0xe9b949));
  c.userCoins2 = &label(coins, "Amount", UiRect::stretched(90, 0, 20, 0), "0", 56, true);
  // Two buttons make up one offer: the text covers -330 to 190 and the arrow 205 to 335, and both
  // send the same request 0. The controller holds both, and hiding just one would leave half an
  // offer on the card.
  c.doubleText = &ui::button(card, "DoubleText", row(590, {520, 130}, -70), "DOUBLE IT",
                             [&c] { c.RequestRewarded(0); }, style::rose);
  c.doubleImg = &ui::button(card, "DoubleImg", row(590, {130, 130}, 270), "▶", [&c] { c.RequestRewarded(0); },
                            style::rose);
  // Request 1 is the coin offer, as against 0 for doubling. The 75 is only a caption and isn't
  // passed on, so it has to be kept equal to what is paid.
  c.panelRewardCoins = &ui::button(card, "RewardCoins", row(750, {640, 130}), "+75 ● FOR A VIDEO",
                                   [&c] { c.RequestRewarded(1); }, style::lemon);
  ui::button(card, "PlayAgain", row(920, {640, 130}), "PLAY AGAIN", [&c] { c.StartGame(true); }, style::mint);
  // This row ends at 1070 + 130 = 1200 on a card 1390 high, which leaves 190 for the row still to
  // be added below.
  ui::button(card, "Setup", row(1070, {640, 130}), "SETUP", [&c] { c.ShowConfigPanel(); }, style::peach);
  panel.setActive(false);
}

}  // namespace

TowerPanels buildTowerPanels(tp::World& world, const std::vector<TowerDesign>& designs,
                             const std::function<void()>& backToChoice) {
  TowerPanels out;
  tp::SceneObject& root = ui::canvas(world, "TowerUI", 1);
  root.setTag("interfaceController");
  interfaceController& c = root.add<interfaceController>();
  out.ui = &c;
  // The three lists grow together, so entry i of each belongs to design i; skipping a face for one
  // design would shift all the later ones.
  for (const TowerDesign& d : designs) {
    c.blocksMatF1.push_back(d.endGrain);
    c.blocksMatF2.push_back(d.topBottom);
    c.blocksMatF3.push_back(d.sides);
  }
  // The panels come before the Games button below, which is placed inside c.panelConfig, a pointer
  // that buildConfig sets.
  buildGame(root, c, out);
  buildConfig(root, c, designs, out);
  // An empty function means there is no choice to go back to, and the button is left out. The
  // smaller text relies on ui::button naming its caption's object "Label": the result of findChild
  // is used without a check.
  if (backToChoice)
    ui::button(*c.panelConfig, "Games", UiRect::at({0, 1}, {30, -30}, {250, 130}), "◀ GAMES", backToChoice,
               style::lavender)
        .object()
        .findChild("Label")
        ->get<tp::UiText>()
        ->size = 48;
  buildOptions(root, c);
  buildFinish(root, c);
  buildTutorial(root, c, out);
  // The result holds plain pointers into the world's objects, so it is of use only while those
  // objects exist.
  return out;
}

void buildTowerBackground(tp::World& world) {
  tp::SceneObject& root = world.create("Background");
  // A canvas of its own, because behindScene applies to a whole canvas and the panels have to stay
  // in front of the tower.
  root.add<tp::Canvas>().behindScene = true;
  tp::UiRawImage& img = ui::rawImage(root, "Gradient", UiRect::backdrop());
  // The picture fills the screen, so as a target it could take presses meant for the tower.
  img.raycastTarget = false;
  auto& bg = img.object().add<backgroundController>();
  // The controller gets the image it sits beside and the two end colours of the gradient; no
  // texture is set here.
  bg.img = &img;
  bg.colorDown = Color::hex(0xfbe3d6);
  bg.colorUp = Color::hex(0xc9dcf7);
}
