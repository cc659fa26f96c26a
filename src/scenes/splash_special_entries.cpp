/*
 * Adds two ways into a special game to the splash canvas: a button for the daily maze and a panel
 * where a challenge code is entered. Typed keys, the system's text entry and pasting all pass
 * through setText, which stores the text and redraws the field. Submit reads the stored text and
 * either shows the error or starts the challenge and opens its game. The buttons' handlers hold a
 * reference to the entry, so it must live as long as they do.
 */
#include "scenes/splash_special_entries.h"

#include "core/challenge_code.h"
#include "core/special_play.h"
#include "platform/input/input.h"
#include "platform/input/share.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/scene_veil.h"
#include "scenes/special_play_panels.h"

namespace {
using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr Color kError = Color::hex(0xd9485f);
}  // namespace

// Each opening starts afresh, with an empty text and the hint in place of an old error. Close does
// not schedule the cancelled call again.
void ChallengeCodeEntry::Open() {
  if (splash) splash->cancelInvoke("LoadLevel");  // the player is busy here
  setText({});
  message->text = "Letters and digits; dashes and spaces don't matter";
  message->color = style::inkSoft;
  panel->setActive(true);
}

void ChallengeCodeEntry::Close() { panel->setActive(false); }

void ChallengeCodeEntry::AskForText() {
  std::string answer;
  // When this returns false the text stays as it was, and the keys read in frameTick still work.
  if (tp::Share::askForText("Your friend's challenge code", answer)) setText(answer);
}

void ChallengeCodeEntry::Paste() {
  const std::string pasted = tp::Share::pasted();
  if (pasted.empty()) {
    message->text = "Nothing to paste: copy the code first";
    message->color = kError;
    return;
  }
  setText(pasted);
}

void ChallengeCodeEntry::setText(const std::string& text) {
  // The limit is 4 * 24 = 96 characters; a shorter or empty text passes unchanged.
  text_ = text.substr(0, 4 * kLongest);  // shown cut short; the reading says it is too long
  show();
}

void ChallengeCodeEntry::show() { field->text = text_.empty() ? "_" : text_; }

void ChallengeCodeEntry::Submit() {
  const ChallengeReading r = readChallengeCode(text_);
  if (!r.code) {
    message->text = r.error;
    message->color = kError;
    return;
  }
  // The challenge is set up before the game is opened; "DAILY" keeps the same order.
  SpecialPlay::startChallenge(*r.code, SpecialPlay::Return::Choice);
  if (openGame) openGame(r.code->game == ChallengeCode::Game::Tower ? OwnGames::Game::Tower : OwnGames::Game::Maze);
}

void ChallengeCodeEntry::frameTick() {
  if (!panel || !panel->activeInHierarchy()) return;
  // The frame's keys are gathered in a copy, so the field is redrawn at most once, and a letter
  // that would make the text longer than kLongest is dropped.
  std::string typed = text_;
  // Relies on the letters, and below on the digits, having consecutive values in tp::Key: the key
  // two after A gives 'C'.
  for (int k = static_cast<int>(tp::Key::A); k <= static_cast<int>(tp::Key::Z); ++k)
    if (tp::Input::keyDown(static_cast<tp::Key>(k))) typed += static_cast<char>('A' + (k - static_cast<int>(tp::Key::A)));
  for (int k = static_cast<int>(tp::Key::Num0); k <= static_cast<int>(tp::Key::Num9); ++k)
    if (tp::Input::keyDown(static_cast<tp::Key>(k))) typed += static_cast<char>('0' + (k - static_cast<int>(tp::Key::Num0)));
  if (tp::Input::keyDown(tp::Key::Backspace) && !typed.empty()) typed.pop_back();
  if (typed != text_ && typed.size() <= kLongest) setText(typed);
  // Comes after the text is updated, so a letter pressed in the same frame as Enter still counts.
  if (tp::Input::keyDown(tp::Key::Enter)) Submit();
  if (tp::Input::keyDown(tp::Key::Escape)) Close();
}

void addSpecialEntries(tp::SceneObject& canvas, SplashScreen& splash, std::function<void(OwnGames::Game)> openGame) {
  tp::SceneObject& bar = ui::group(canvas, "Specials", UiRect::at({0.5f, 0}, {0, 30}, {860, 130}));
  // This handler copies openGame, because the original is moved into the entry further down.
  ui::button(bar, "Daily", UiRect::at({0, 0.5f}, {0, 0}, {400, 130}), "★ DAILY",
             [openGame] {
               SpecialPlay::startDaily(SpecialPlay::Return::Choice);
               if (openGame) openGame(OwnGames::Game::Maze);
             },
             style::lemon);

  tp::SceneObject& panel = ui::panel(canvas, "CodeEntry", UiRect::stretched(), scene_veil::tint(scene_veil::kOverGame));
  panel.get<tp::UiImage>()->cornerRadius = 0;
  auto& entry = panel.add<ChallengeCodeEntry>();
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(tp::Anchor::centre, {0, 120}, {980, 820}),
                                    style::panel.withAlpha(1));
  card.add<tp::UiCardFit>();
  ui::text(card, "Title", cardRow(40, {920, 110}), "HAVE A CODE?", 84).bold = true;
  tp::UiButton& box = ui::button(card, "CodeField", cardRow(170, {920, 160}), "", [&entry] { entry.AskForText(); },
                                 style::paper);
  // The field is the label of the button itself, so a tap on the shown code opens the text entry.
  entry.field = box.object().findChild("Label")->get<tp::UiText>();
  entry.field->size = 64;
  entry.message = &ui::text(card, "Message", cardRow(350, {920, 130}), "", 40, style::inkSoft);
  entry.message->wrap = true;
  ui::button(card, "CodePaste", cardRow(510, {420, 130}, -220), "PASTE", [&entry] { entry.Paste(); }, style::sky);
  ui::button(card, "CodePlay", cardRow(510, {420, 130}, 220), "PLAY", [&entry] { entry.Submit(); });
  ui::button(card, "CodeCancel", cardRow(670, {420, 130}), "CANCEL", [&entry] { entry.Close(); }, style::rose);
  entry.panel = &panel;
  entry.splash = &splash;
  entry.openGame = std::move(openGame);
  panel.setActive(false);

  // Made after the panel because its handler needs the entry.
  ui::button(bar, "HaveACode", UiRect::at({1, 0.5f}, {0, 0}, {440, 130}), "HAVE A CODE?", [&entry] { entry.Open(); },
             style::lavender);
}
