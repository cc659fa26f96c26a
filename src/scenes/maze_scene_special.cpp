/*
 * Turns the maze scene into a single seeded run when SpecialPlay holds a maze play, and otherwise
 * adds the buttons that start or send one. In a special run the builder fixes the grid and swaps
 * in the result panel, and MazeSpecialRun shows the intro once the maze is ready; PLAY releases
 * the ball, MazeTally counts swipes and time, and showing the result panel fills it from that
 * tally. SpecialPlay is the shared state: it is read while building, filling and leaving, and
 * cleared when the player leaves. The top bar must exist before this runs.
 */
#include "scenes/maze_scene_special.h"

#include <cmath>

#include "core/daily_maze.h"
#include "core/special_play.h"
#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/maze_scene_glue.h"
#include "scenes/maze_scene_panels.h"
#include "scenes/scene_veil.h"
#include "scenes/special_play_panels.h"

namespace {

using tp::Color;
using tp::UiRect;
using Game = ChallengeCode::Game;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

tp::UiText& line(tp::SceneObject& card, const char* name, float fromTop, float size, Color color = style::ink) {
  return cardLine(card, name, fromTop, size, 920, color);
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Months count from 1 while the array counts from 0, so month 3 reads index 2, Mar.
std::string dateText(int day) {
  const daily::Date d = daily::dateOf(day);
  return std::to_string(d.day) + " " + kMonths[d.month - 1] + " " + std::to_string(d.year);
}

std::string streakText(int days) { return "Streak: " + std::to_string(days) + (days == 1 ? " day" : " days"); }

ChallengeCode withResult(ChallengeCode code, int swipes, int tenths) {
  code.count = swipes;
  code.tenths = tenths;
  return code;
}

// The grid in play as a challenge record.
ChallengeCode mazeChallenge(const mapGenerator& mg, const MazeTally& tally) {
  const mapGenerator::SeededGrid g = mg.gridInPlay();
  ChallengeCode c;
  c.game = Game::Maze;
  c.seed = g.seed;
  c.sizeX = g.sizeX;
  c.sizeZ = g.sizeZ;
  // Of the chances just the value 1 travels, as a flag; for another value the receiving scene uses
  // its own breakPathChance.
  c.gentleWalk = g.breakPathChance == 1;
  return withResult(c, tally.swipes(), tally.tenths());
}

// Clears the finish's decorations before the level is repeated, then hands control back. MazeTally
// sees that release at the start cell and begins a fresh count, so nothing is reset here.
void replay(mapGenerator& mg, tp::SceneObject& panel) {
  panel.setActive(false);
  if (mg.Butterflies) mg.Butterflies->setActive(false);
  for (tp::SceneObject* f : tp::findAllWithTag("flower")) tp::destroy(*f);
  mg.RepeatLevel();
  mg.StartGameControls();
}

// The card before play and the result panel after it, with their buttons.
class MazeSpecialRun : public tp::BehaviourOf<MazeSpecialRun> {
 public:
  mapGenerator* mg = nullptr;
  controls* input = nullptr;
  MazeTally* tally = nullptr;
  // Set after build() has run; the buttons read it through the run when pressed, so it must be set
  // before the first press.
  ChallengeSharePanel* share = nullptr;
  std::function<void()> backToChoice;
  tp::UiText* barCaption = nullptr;
  tp::UiText* barNumber = nullptr;

  // Needs mg set beforehand and a SpecialPlay already chosen, because the kind decides the titles
  // and whether the week strips exist. Both panels are left hidden: showIntro brings up the first,
  // the completion the second.
  void build(tp::SceneObject& root) {
    const SpecialPlay& play = SpecialPlay::current();
    const bool isDaily = play.kind == SpecialPlay::Kind::Daily;
    // Before play.
    intro_ = &ui::panel(root, "SpecialIntro", UiRect::stretched(), scene_veil::tint(0.3f));
    intro_->get<tp::UiImage>()->cornerRadius = 0;
    tp::SceneObject& card = ui::panel(*intro_, "Card", UiRect::at(tp::Anchor::centre, {0, -40}, {980, 1000}),
                                      style::panel.withAlpha(1));
    card.add<tp::UiCardFit>();
    ui::text(card, "Title", cardRow(40, {920, 120}), isDaily ? "MAZE OF THE DAY" : "A FRIEND'S CHALLENGE", 84).bold =
        true;
    introLines_[0] = &line(card, "Line1", 170, 52, style::inkSoft);
    introLines_[1] = &line(card, "Line2", 260, 56);
    introLines_[2] = &line(card, "Line3", 350, 52, style::inkSoft);
    // A challenge has no week strip: the pointer stays null there, and showIntro uses it only in
    // its daily branch.
    if (isDaily) (introWeek_ = &card.add<WeekStrip>())->build(card, 450);
    ui::button(card, "SpecialPlay", cardRow(680, {560, 150}), "PLAY", [this] { Play(); });
    ui::button(card, "SpecialBack", cardRow(850, {400, 130}), "BACK", [this] { Leave(); }, style::rose);
    intro_->setActive(false);

    // After it: stands in for the level-completed panel.
    result_ = &ui::group(root, "SpecialResult", UiRect::stretched());
    tp::SceneObject& rc = ui::panel(*result_, "Card", UiRect::at(tp::Anchor::bottom, {0, kMazeBottomBarHeight - 60}, {980, 960}));
    rc.add<tp::UiCardFit>();
    ui::text(rc, "Title", cardRow(30, {920, 120}), isDaily ? "MAZE OF THE DAY" : "CHALLENGE", 84).bold = true;
    for (int i = 0; i < 4; ++i) {
      static const char* const names[] = {"Line1", "Line2", "Line3", "Line4"};
      // Rows fall at 150, 230, 310 and 390. The third, index 2, holds the verdict, hence the
      // larger green type.
      resultLines_[i] = &line(rc, names[i], 150.0f + i * 80.0f, i == 2 ? 60 : 50, i == 2 ? Color::hex(0x2f9e6e) : style::ink);
    }
    resultLines_[2]->bold = true;
    if (isDaily) (resultWeek_ = &rc.add<WeekStrip>())->build(rc, 470);
    // The record is made at the press, so it carries the swipes and time of the run just finished.
    ui::button(rc, "SpecialChallenge", cardRow(650, {820, 140}), isDaily ? "CHALLENGE A FRIEND" : "CHALLENGE BACK",
               [this] { share->Share(mazeChallenge(*mg, *tally)); }, style::lemon);
    ui::button(rc, "SpecialAgain", cardRow(820, {400, 130}, -210), "PLAY AGAIN", [this] { replay(*mg, *result_); }, style::sky);
    ui::button(rc, "SpecialLeave", cardRow(820, {400, 130}, 210), "BACK", [this] { Leave(); }, style::rose);
    result_->setActive(false);
    // Added once the panel is hidden, so filling waits for the completion to activate it; a fill
    // now would record an unplayed run as the day's result.
    result_->add<ResultFiller>().run = this;
    mg->panelCompleted = result_;
  }

  void start() override {
    // Nothing here spends or earns: no skip, no videos for help.
    for (MazeInPlayOffer* offer : world().findObjectsOfType<MazeInPlayOffer>()) {
      if (offer->offer) offer->offer->setActive(false);
      offer->offer = nullptr;
    }
    startRoutine(showIntro());
  }

  void afterFrameTick() override {
    if (barNumber && tally) barNumber->text = std::to_string(tally->swipes());
  }

  void Play() {
    intro_->setActive(false);
    mg->StartGameControls();
  }

  void Leave() {
    // Read before clear() drops the play and with it the way back. Clearing comes before either
    // exit, so that the next scene doesn't find this play still set.
    const SpecialPlay::Return back = SpecialPlay::current().back;
    SpecialPlay::clear();
    if (back == SpecialPlay::Return::Choice && backToChoice)
      backToChoice();
    else
      mg->GoToHome();  // the player's own level, afresh
  }

  // The finish: the day's record (and its award) or the two results side by side.
  void fillResult() {
    const SpecialPlay& play = SpecialPlay::current();
    const int swipes = tally->swipes(), tenths = tally->tenths();
    SpecialOutcome& out = lastSpecialOutcome();
    out.mine = resultText(Game::Maze, swipes, tenths);
    if (play.kind == SpecialPlay::Kind::Daily) {
      // Runs at each showing of the panel, so a replay is recorded too, and the streak below is
      // asked for after today's run is stored.
      const daily::Recorded r = daily::record(play.day, {swipes, tenths});
      out.kind = "daily";
      out.theirs.clear();
      // The first finish of the day outranks a new best, so the award line wins when both hold; a
      // later run that beats nothing leaves the verdict blank.
      out.verdict = r.firstOfDay ? "+" + std::to_string(daily::kAward) + " points for today"
                                 : r.newBest ? "A new best for today!" : "";
      out.streak = daily::streak(play.day);
      resultLines_[0]->text = "You: " + out.mine;
      resultLines_[1]->text = "Best today: " + resultText(Game::Maze, r.best.swipes, r.best.tenths);
      resultLines_[2]->text = out.verdict;
      resultLines_[3]->text = streakText(out.streak);
      resultWeek_->refresh(play.day);
    } else {
      out.kind = "challenge";
      out.theirs = resultText(Game::Maze, play.run.count, play.run.tenths);
      out.verdict = verdictText(compareResults(Game::Maze, swipes, tenths, play.run.count, play.run.tenths));
      resultLines_[0]->text = "Your friend: " + out.theirs;
      resultLines_[1]->text = "You: " + out.mine;
      resultLines_[2]->text = out.verdict;
      resultLines_[3]->text = "";
    }
  }

 private:
  // Fills the result panel each time the completion shows it.
  class ResultFiller : public tp::BehaviourOf<ResultFiller> {
   public:
    MazeSpecialRun* run = nullptr;
    void becameActive() override {
      if (run) run->fillResult();
    }
  };

  tp::Routine showIntro() {
    // The card waits for a finished layout and a ball held at WaitingMap, so PLAY can't start the
    // controls on a half-built maze.
    co_await tp::waitUntil([this] { return mg->layoutFinished() && input->WaitingMap; });
    const SpecialPlay& play = SpecialPlay::current();
    const std::string size = std::to_string(play.run.sizeX) + " x " + std::to_string(play.run.sizeZ);
    if (play.kind == SpecialPlay::Kind::Daily) {
      const std::optional<daily::Result> best = daily::resultOf(play.day);
      introLines_[0]->text = dateText(play.day) + "  ·  " + size;
      introLines_[1]->text = best ? "Best today: " + resultText(Game::Maze, best->swipes, best->tenths)
                                  : "Not played yet today";
      introLines_[2]->text = streakText(daily::streak(play.day));
      introWeek_->refresh(play.day);
    } else {
      introLines_[0]->text = "The same maze, " + size;
      introLines_[1]->text = "Your friend: " + resultText(Game::Maze, play.run.count, play.run.tenths);
      introLines_[2]->text = "Can you do better?";
    }
    intro_->setActive(true);
  }

  tp::SceneObject* intro_ = nullptr;
  tp::SceneObject* result_ = nullptr;
  tp::UiText* introLines_[3] = {};
  tp::UiText* resultLines_[4] = {};
  WeekStrip* introWeek_ = nullptr;
  WeekStrip* resultWeek_ = nullptr;
};

tp::UiText* barText(mapGenerator& mg, const char* path) {
  tp::SceneObject* o = mg.MainMenuPanel ? mg.MainMenuPanel->findChild(path) : nullptr;
  return o ? o->get<tp::UiText>() : nullptr;
}

void hideInBar(mapGenerator& mg, const char* name) {
  if (tp::SceneObject* o = mg.MainMenuPanel ? mg.MainMenuPanel->findChild(name) : nullptr) o->setActive(false);
}

}  // namespace

// Acts on the change from waiting to released, not on the released state, so the count restarts at
// most once per release. A release with more than one entry in MyPaths is a resumption along the
// way and keeps both counts.
void MazeTally::afterFrameTick() {
  if (!input) return;
  const bool released = !input->WaitingMap;
  // A release from the start cell (the level's first, or a replay) starts the count again.
  if (released && !released_ && input->MyPaths.size() <= 1) {
    movesAtStart_ = input->movesMade;
    seconds_ = 0;
  }
  released_ = released;
  if (released) seconds_ += tp::Time::deltaTime();
}

// The start value is taken off, so moves made before the release don't count: 19 less 7 is 12.
int MazeTally::swipes() const { return input ? input->movesMade - movesAtStart_ : 0; }
// Rounds to the nearest tenth: 12.36 seconds become 123.6, then 124.
int MazeTally::tenths() const { return static_cast<int>(std::lround(seconds_ * 10)); }

bool buildMazeSpecialPlay(tp::World& world, mapGenerator& mg, controls& input,
                          const std::function<void()>& backToChoice) {
  tp::SceneObject& root = *mg.MainMenuPanel->parent();
  // Made for normal levels as well, since their CHALLENGE button sends the tally's result.
  MazeTally& tally = world.create("MazeTally").add<MazeTally>();
  tally.input = &input;
  const SpecialPlay& play = SpecialPlay::current();
  // A play set for another game leaves this a normal level.
  const bool special = play.kind != SpecialPlay::Kind::None && play.run.game == Game::Maze;

  if (!special) {
    ChallengeSharePanel& share = ChallengeSharePanel::build(root);  // over every panel
    // A normal level: today's maze from the top bar, and a challenge from the finish.
    ui::button(*mg.MainMenuPanel, "DailyButton", UiRect::at({0, 1}, {40, -240}, {260, 130}), "★ DAILY",
               [&mg] {
                 // Set before GoToHome, since the play must be in place when the scene is built
                 // again; Return::Maze makes BACK lead to the player's own level.
                 SpecialPlay::startDaily(SpecialPlay::Return::Maze);
                 mg.GoToHome();
               },
               style::lemon);
    if (tp::SceneObject* card = mg.panelCompleted ? mg.panelCompleted->findChild("Card") : nullptr)
      ui::button(*card, "LevelChallenge", UiRect::at(tp::Anchor::top, {245, -380}, {330, 150}), "CHALLENGE",
                 [&mg, &tally, &share] { share.Share(mazeChallenge(mg, tally)); }, style::lemon);
    return false;
  }

  // The scene's chance, or the very first level's gentle walk, as the sender had it.
  mg.seededGrid = mapGenerator::SeededGrid{play.run.seed, play.run.sizeX, play.run.sizeZ,
                                           play.run.gentleWalk ? 1 : mg.breakPathChance};
  mg.storesProgress = false;
  // Hidden before run.build points panelCompleted at the new panel; after that the old one
  // couldn't be reached through mg. The pointers cleared next belonged to the normal finish.
  if (mg.panelCompleted) mg.panelCompleted->setActive(false);
  mg.panelCompletedText = nullptr;
  mg.pointsEarned = nullptr;
  mg.panelRewardedX2 = nullptr;
  hideInBar(mg, "Skins");  // nothing here spends
  auto& run = world.create("MazeSpecialRun").add<MazeSpecialRun>();
  run.mg = &mg;
  run.input = &input;
  run.tally = &tally;
  run.backToChoice = backToChoice;
  run.barNumber = barText(mg, "Level/Number");
  // The level's badge counts the swipes here, the measure of the run (fewer is better).
  if (tp::UiText* caption = barText(mg, "Level/Caption")) caption->text = "SWIPES";
  run.build(root);
  run.share = &ChallengeSharePanel::build(root);  // over the result panel
  return true;
}
