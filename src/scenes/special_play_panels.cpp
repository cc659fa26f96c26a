/*
 * Supplies the wording, the scoring and two interface pieces for daily and challenge runs. The
 * text helpers work on plain counts and tenths of a second, and the sign returned by
 * compareResults is what verdictText turns into words. The week strip and the share panel are both
 * built once and then filled again whenever they are shown or refreshed. Sharing a code also
 * stores it in the one SpecialOutcome that the whole program uses.
 */
#include "scenes/special_play_panels.h"

#include "platform/input/share.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/scene_veil.h"

namespace {
using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

const char* const kWeekdays[] = {"Th", "Fr", "Sa", "Su", "Mo", "Tu", "We"};  // day 0 was a Thursday
}  // namespace

// Offsets grow upwards, so a distance down from the top edge is negated.
UiRect cardRow(float fromTop, tp::Vec2 size, float x) { return UiRect::at(tp::Anchor::top, {x, -fromTop}, size); }

// The line's box is 1.3 times the text size, so size 50 gets a height of 65.
tp::UiText& cardLine(tp::SceneObject& card, const char* name, float fromTop, float size, float width, Color color) {
  return ui::text(card, name, cardRow(fromTop, {width, size * 1.3f}), "", size, color);
}

std::string clockText(int tenths) {
  // 1820 tenths give 1820 / 600 = 3 minutes and 182 % 60 = 2 seconds, which the padding below
  // turns into 3:02.0.
  const int minutes = tenths / 600, seconds = tenths / 10 % 60;
  return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds) + "." +
         std::to_string(tenths % 10);
}

std::string resultText(ChallengeCode::Game game, int count, int tenths) {
  const bool maze = game == ChallengeCode::Game::Maze;
  // Only a count of exactly 1 is singular, so 0 reads "0 swipes".
  const std::string unit = maze ? (count == 1 ? " swipe" : " swipes") : (count == 1 ? " block" : " blocks");
  return std::to_string(count) + unit + ", " + clockText(tenths);
}

int compareResults(ChallengeCode::Game game, int myCount, int myTenths, int theirCount, int theirTenths) {
  // Time counts only between equal counts: in the maze 17 swipes beat 18 however long they took.
  if (myCount != theirCount) {
    const bool mineBetter = game == ChallengeCode::Game::Maze ? myCount < theirCount : myCount > theirCount;
    return mineBetter ? -1 : 1;
  }
  return myTenths < theirTenths ? -1 : myTenths > theirTenths ? 1 : 0;
}

std::string verdictText(int comparison) {
  return comparison < 0 ? "You did better!" : comparison > 0 ? "Your friend did better" : "A draw!";
}

SpecialOutcome& lastSpecialOutcome() {
  static SpecialOutcome outcome;
  return outcome;
}

// Call once, before refresh(), which looks the tiles up by position. A second call would append
// another seven that refresh() does not reach.
void WeekStrip::build(tp::SceneObject& parent, float fromTop) {
  for (int i = 0; i < daily::kShownDays; ++i) {
    tp::SceneObject& tile =
        ui::panel(parent, "Day" + std::to_string(i), cardRow(fromTop, {118, 150}, (i - 3) * 128.0f), style::paper);
    tiles_.push_back(&tile);
    days_.push_back(&ui::text(tile, "Day", UiRect::at(tp::Anchor::top, {0, -10}, {118, 50}), "", 36, style::inkSoft));
    tp::UiText& n = ui::text(tile, "Swipes", UiRect::at(tp::Anchor::bottom, {0, 14}, {118, 70}), "", 48);
    n.bold = true;
    swipes_.push_back(&n);
  }
}

void WeekStrip::refresh(int today) {
  for (int i = 0; i < daily::kShownDays; ++i) {
    // The last tile is today: with seven days shown, tile 0 is today - 6 and tile 6 is today.
    const int day = today - (daily::kShownDays - 1 - i);
    // The remainder of a negative day is negative in C++, so 7 is added before the second one: day
    // -1 gives 6, "We", the day before day 0.
    days_[static_cast<std::size_t>(i)]->text = kWeekdays[((day % 7) + 7) % 7];
    const std::optional<daily::Result> r = daily::resultOf(day);
    // A dash marks a day without a result, which keeps it apart from a number of swipes.
    swipes_[static_cast<std::size_t>(i)]->text = r ? std::to_string(r->swipes) : "–";
    // A result outranks today's colour, so today turns from lemon to mint once it is finished.
    if (auto* look = tiles_[static_cast<std::size_t>(i)]->get<tp::UiImage>())
      look->color = r ? style::mint : day == today ? style::lemon : style::paper;
  }
}

// Puts the component on the very panel it shows and hides, and fills the pointers that Share() and
// Close() use, so both rely on the panel coming from here.
ChallengeSharePanel& ChallengeSharePanel::build(tp::SceneObject& root) {
  tp::SceneObject& panel = ui::panel(root, "ShareChallenge", UiRect::stretched(), scene_veil::tint(scene_veil::kOverGame));
  panel.get<tp::UiImage>()->cornerRadius = 0;
  auto& self = panel.add<ChallengeSharePanel>();
  self.panel_ = &panel;
  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(tp::Anchor::centre, {0, 0}, {980, 900}), style::panel.withAlpha(1));
  card.add<tp::UiCardFit>();
  ui::text(card, "Title", cardRow(40, {900, 110}), "CHALLENGE A FRIEND", 80).bold = true;
  ui::text(card, "Tip", cardRow(150, {900, 70}), "Send them this code:", 48, style::inkSoft);
  tp::SceneObject& box = ui::panel(card, "CodeBox", cardRow(240, {920, 170}), style::paper);
  self.code_ = &ui::text(box, "Code", UiRect::stretched(), "", 84);
  self.code_->bold = true;
  self.note_ = &ui::text(card, "Note", cardRow(440, {900, 70}), "", 46, Color::hex(0x2f9e6e));
  self.link_ = &ui::text(card, "Link", cardRow(530, {900, 120}), "", 34, style::inkSoft);
  self.link_->wrap = true;
  ui::button(card, "ShareDone", cardRow(720, {460, 130}), "DONE", [&self] { self.Close(); }, style::mint);
  panel.setActive(false);
  return self;
}

void ChallengeSharePanel::Share(const ChallengeCode& code) {
  const std::string text = challengeCodeText(code);
  lastSpecialOutcome().code = text;
  std::string bare;
  // The link carries the code without its hyphens, while the card and the message keep them for
  // reading.
  for (char c : text)
    if (c != '-') bare += c;
  const std::string link = tp::Share::pageLink("challenge=" + bare);
  code_->text = text;
  link_->text = link;
  const std::string message = "Can you beat me at Twinplay? Code " + text;
  // In the browser the link opens the challenge at once; on the desktop the code is it.
  const bool copied = tp::Share::copy(link.empty() ? text : link);
  if (!link.empty()) tp::Share::offer("Twinplay challenge", message, link);
  // The note follows what the copy reported, so a refused clipboard tells the player to pass the
  // code on by hand.
  note_->text = copied ? (link.empty() ? "Copied: paste it to a friend" : "Link copied: paste it to a friend")
                       : "Read it out or write it down for a friend";
  panel_->setActive(true);
}

void ChallengeSharePanel::Close() { panel_->setActive(false); }
