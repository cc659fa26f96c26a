/*
 * Holds the game by setting the time scale to 0 and gives it back at the game's own speed. The
 * panel's visibility is the one record of a pause, so Pause, Resume and the Escape key all turn on
 * whether it is active. The builder makes the veil, card and buttons, hands the behaviour its
 * pointers, and leaves the panel hidden until the first Pause.
 */
#include "scenes/maze_scene_pause.h"

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/scene_veil.h"

namespace {
using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

// Distances run downward from the card's top: 200, 360 and 520 with 130-high buttons leave gaps of
// 30.
UiRect row(float fromTop, tp::Vec2 size) { return UiRect::at(tp::Anchor::top, {0, -fromTop}, size); }
}  // namespace

bool MazePause::paused() const { return panel && panel->activeSelf(); }

void MazePause::Pause() {
  // Time already stands still: something else (a video) holds the game.
  if (paused() || tp::Time::timeScale() == 0) return;
  tp::Time::setTimeScale(0);
  showSound();
  if (panel) panel->setActive(true);
}

void MazePause::ToggleSound() {
  if (input) input->VolumeControl();
  showSound();
}

// The button's faded colour alone is hard to read on the white card.
void MazePause::showSound() {
  if (soundLabel) soundLabel->text = tp::prefs().getInt("SOUND_ON") == 1 ? "♪  SOUND ON" : "♪  SOUND OFF";
}

// Without the check, a stray call would restart time that a video is holding.
void MazePause::Resume() {
  if (!paused()) return;
  panel->setActive(false);
  tp::Time::setTimeScale(mg ? mg->gameSpeed : 1);
}

void MazePause::frameTick() {
  if (tp::Input::keyDown(tp::Key::Escape)) {
    if (paused())
      Resume();
    else
      Pause();
  }
  // Runs after the key is handled, so a pause or a resume reaches the swipes in the same frame.
  if (input) input->setEnabled(tp::Time::timeScale() > 0);
}

MazePause& buildMazePause(tp::SceneObject& root, mapGenerator& mg, controls& input,
                          const std::function<void()>& backToChoice) {
  tp::SceneObject& panel = scene_veil::veil(root, "Pause", scene_veil::kOverGame);
  // Opaque: the pause may come over the completed panel, whose words would show through.
  tp::SceneObject& card =
      ui::panel(panel, "Card", UiRect::at(tp::Anchor::centre, {0, 0}, {820, 760}), style::panel.withAlpha(1));
  card.add<tp::UiCardFit>();
  ui::text(card, "Title", row(40, {700, 120}), "Paused", style::titleSize).bold = true;

  auto& pause = root.world().create("MazePause").add<MazePause>();
  pause.mg = &mg;
  pause.input = &input;
  pause.panel = &panel;
  ui::button(card, "Resume", row(200, {560, 130}), "RESUME", [&pause] { pause.Resume(); }, style::mint);
  tp::UiButton& sound =
      ui::button(card, "Sound", row(360, {560, 130}), "♪  SOUND", [&pause] { pause.ToggleSound(); }, Color::white());
  input.soundImg = sound.object().get<tp::UiImage>();
  // Relies on ui::button giving the button a child named Label that carries the text.
  pause.soundLabel = sound.object().findChild("Label")->get<tp::UiText>();
  if (backToChoice)
    ui::button(card, "Games", row(520, {560, 130}), "◀  GAMES", backToChoice, style::peach);
  panel.setActive(false);
  return pause;
}
