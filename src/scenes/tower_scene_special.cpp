/*
 * Runs a friend's tower challenge from its opening card to the comparison of results, and also
 * times ordinary games so that one can be sent as a challenge. buildTowerSpecialPlay fills in the
 * behaviour's pointers and builds its cards before start() launches the set-up routine. After
 * that, afterFrameTick follows the game controller's status from frame to frame: entering Playing
 * resets the clock, and going from Playing to Finished fills in the result card. The settings
 * travel through Core::Config and the interface's design index, which apply() writes and mine()
 * reads back.
 */
#include "scenes/tower_scene_special.h"

#include <cmath>

#include "core/core.h"
#include "core/special_play.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/special_play_panels.h"
#include "tower/game_config.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"

namespace {

using tp::Color;
using tp::UiRect;
using Game = ChallengeCode::Game;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

// A floor count that one side accepts must be valid on the other, so the build stops if the two
// ranges drift apart.
static_assert(ChallengeCode::kMinFloors == interfaceController::kMinFloors &&
              ChallengeCode::kMaxFloors == interfaceController::kMaxFloors);

tp::UiText& line(tp::SceneObject& card, const char* name, float fromTop, float size, Color color = style::ink) {
  return cardLine(card, name, fromTop, size, 860, color);
}

// Mode 0 is the bomb game and any other value the classic one, the same reading as in apply(): 18
// floors in mode 1 gives "18 floors, classic".
std::string towerText(const ChallengeCode& c) {
  return std::to_string(c.floors) + " floors, " + (c.mode == 0 ? "with the bomb" : "classic");
}

// Times the games and, in a challenge, runs them: the card before, the result at the fall.
class TowerSpecialRun : public tp::BehaviourOf<TowerSpecialRun> {
 public:
  interfaceController* ui = nullptr;
  gameController* gc = nullptr;
  // Assigned only after build() has run; the CHALLENGE BACK button reads it when pressed, not when
  // it is made.
  ChallengeSharePanel* share = nullptr;
  std::function<void()> backToChoice;
  bool challenge = false;

  // Both cards are made even without a challenge and then stay hidden, since only setUp() and
  // finished() show them, and each depends on `challenge`.
  void build(tp::SceneObject& root) {
    const ChallengeCode& sent = SpecialPlay::current().run;
    intro_ = &ui::panel(root, "TowerChallengeIntro", UiRect::stretched(), Color(0.2f, 0.17f, 0.3f, 0.35f));
    intro_->get<tp::UiImage>()->cornerRadius = 0;
    tp::SceneObject& card = ui::panel(*intro_, "Card", UiRect::at(tp::Anchor::centre, {0, 0}, {940, 820}),
                                      style::panel.withAlpha(1));
    card.add<tp::UiCardFit>();
    ui::text(card, "Title", cardRow(40, {860, 120}), "A FRIEND'S CHALLENGE", 74).bold = true;
    line(card, "Line1", 180, 52, style::inkSoft).text = "The same tower: " + towerText(sent);
    line(card, "Line2", 270, 54).text = "Your friend: " + resultText(Game::Tower, sent.count, sent.tenths);
    line(card, "Line3", 360, 52, style::inkSoft).text = "You play alone. Can you pull more?";
    ui::button(card, "TowerChallengePlay", cardRow(500, {560, 140}), "PLAY", [this] { Play(); });
    ui::button(card, "TowerChallengeBack", cardRow(670, {400, 130}), "BACK", [this] { Leave(); }, style::rose);

    result_ = &ui::panel(root, "TowerChallengeResult", UiRect::stretched(), Color(0.2f, 0.17f, 0.3f, 0.35f));
    result_->get<tp::UiImage>()->cornerRadius = 0;
    tp::SceneObject& rc = ui::panel(*result_, "Card", UiRect::at(tp::Anchor::centre, {0, 0}, {940, 980}),
                                    style::panel.withAlpha(1));
    rc.add<tp::UiCardFit>();
    ui::text(rc, "Title", cardRow(40, {860, 120}), "CHALLENGE", 84).bold = true;
    // Kept because these texts are known only at the fall, when finished() writes them.
    lines_[0] = &line(rc, "Line1", 180, 52);
    lines_[1] = &line(rc, "Line2", 270, 52);
    lines_[2] = &line(rc, "Line3", 370, 64, Color::hex(0x2f9e6e));
    lines_[2]->bold = true;
    ui::button(rc, "TowerChallengeBackAgain", cardRow(520, {760, 140}), "CHALLENGE BACK",
               [this] { share->Share(mine()); }, style::lemon);
    ui::button(rc, "TowerChallengeAgain", cardRow(700, {380, 130}, -200), "PLAY AGAIN", [this] { Again(); }, style::sky);
    ui::button(rc, "TowerChallengeLeave", cardRow(700, {380, 130}, 200), "BACK", [this] { Leave(); }, style::rose);
    intro_->setActive(false);
    result_->setActive(false);
  }

  void start() override {
    if (challenge) startRoutine(setUp());
  }

  void afterFrameTick() override {
    if (!gc || !ui) return;
    const bool playing = gc->gameStatus == GameStatus::Playing;
    // The clock restarts on the change into Playing, so a replay does not carry over the time of
    // the game before.
    if (playing && !wasPlaying_) seconds_ = 0;
    // A time scale of zero stops the clock, so a pause costs nothing; unscaled time keeps the
    // result in real seconds at any other scale.
    if (playing && tp::Time::timeScale() > 0) seconds_ += tp::Time::unscaledDeltaTime();
    if (!playing && wasPlaying_ && gc->gameStatus == GameStatus::Finished) finished();
    wasPlaying_ = playing;
    // The setup panel (from the pause panel) is the player's own game again.
    if (challenge && setUp_ && ui->panelConfig && ui->panelConfig->activeSelf()) endChallenge();
  }

  // The game as a challenge record with this player's result.
  ChallengeCode mine() const {
    ChallengeCode c;
    c.game = Game::Tower;
    c.seed = gc->gameSeed;
    c.floors = Core::Config.initFloors;
    c.mode = Core::Config.mode == gameMode::Boom ? 0 : 1;
    c.design = ui->curDesignIndex;
    c.count = gc->humanDiscards;
    // Rounded to the nearest tenth: 12.34 seconds becomes 123.
    c.tenths = static_cast<int>(std::lround(seconds_ * 10));
    return c;
  }

 private:
  tp::Routine setUp() {
    co_await tp::nextFrame();  // the controller has opened its setup panel
    const ChallengeCode& sent = SpecialPlay::current().run;
    gc->earnsCoins = false;
    gc->seedForNextGame = sent.seed;
    apply();
    // The sender's tower stands behind the card.
    const auto pick = [d = static_cast<std::size_t>(sent.design)](const std::vector<tp::MaterialPtr>& list) {
      // An index past the end gives a null material, and so does a negative one, which turns into
      // a huge size_t.
      return d < list.size() ? list[d] : nullptr;
    };
    gc->RefreshInitialScene(pick(ui->blocksMatF1), pick(ui->blocksMatF2), pick(ui->blocksMatF3));
    // These must be closed before setUp_ becomes true: afterFrameTick takes an open setup panel as
    // the player leaving and would end the challenge at once.
    for (tp::SceneObject* p : {ui->panelConfig, ui->panelFinish, ui->panelOptions, ui->panelJuego})
      if (p) p->setActive(false);
    intro_->setActive(true);
    setUp_ = true;
  }

  // Called again before each game, not just at set-up, so that every replay starts from the
  // sender's settings. The design goes to two places because mine() takes it from the interface.
  void apply() {
    const ChallengeCode& sent = SpecialPlay::current().run;
    Core::Config.mode = sent.mode == 0 ? gameMode::Boom : gameMode::Classic;
    Core::Config.initFloors = sent.floors;
    Core::Config.players = 1;
    Core::Config.playAlone = true;
    Core::Config.design = sent.design;
    ui->curDesignIndex = sent.design;
  }

  void Play() {
    intro_->setActive(false);
    apply();
    ui->StartGame(true);  // builds the sender's tower in the sender's design
  }

  void Again() {
    result_->setActive(false);
    Play();
  }

  // An ordinary game ends here without a card and keeps its finish panel. In a challenge the
  // outcome is also stored in lastSpecialOutcome(), and the card's lines are taken from that
  // record.
  void finished() {
    if (!challenge) return;
    const ChallengeCode& sent = SpecialPlay::current().run;
    const ChallengeCode me = mine();
    SpecialOutcome& out = lastSpecialOutcome();
    out.kind = "challenge";
    out.mine = resultText(Game::Tower, me.count, me.tenths);
    out.theirs = resultText(Game::Tower, sent.count, sent.tenths);
    out.verdict = verdictText(compareResults(Game::Tower, me.count, me.tenths, sent.count, sent.tenths));
    lines_[0]->text = "Your friend: " + out.theirs;
    lines_[1]->text = "You: " + out.mine;
    lines_[2]->text = out.verdict;
    if (ui->panelFinish) ui->panelFinish->setActive(false);
    result_->setActive(true);
  }

  // Makes the next game the player's own: it pays coins again and takes no seed from the sender.
  // The object itself stays and goes on timing.
  void endChallenge() {
    SpecialPlay::clear();
    challenge = false;
    gc->earnsCoins = true;
    gc->seedForNextGame.reset();
  }

  void Leave() {
    // Copied first, because endChallenge() clears the record that holds it.
    const SpecialPlay::Return back = SpecialPlay::current().back;
    intro_->setActive(false);
    result_->setActive(false);
    endChallenge();
    if (back == SpecialPlay::Return::Choice && backToChoice)
      backToChoice();
    else
      ui->ShowConfigPanel();
  }

  tp::SceneObject* intro_ = nullptr;
  tp::SceneObject* result_ = nullptr;
  tp::UiText* lines_[3] = {};
  bool wasPlaying_ = false;
  bool setUp_ = false;  // the challenge's tower stands: the setup panel now means leaving it
  // Keeps its value after the fall, so the share buttons can still read the finished game's time
  // through mine().
  double seconds_ = 0;
};

}  // namespace

void buildTowerSpecialPlay(tp::World& world, interfaceController& ui, gameController& gc,
                           const std::function<void()>& backToChoice) {
  // The cards become siblings of the finish panel. Without that panel nothing is created, which is
  // also why the code below can use it unchecked.
  tp::SceneObject* root = ui.panelFinish ? ui.panelFinish->parent() : nullptr;
  if (!root) return;
  auto& run = world.create("TowerSpecialRun").add<TowerSpecialRun>();
  run.ui = &ui;
  run.gc = &gc;
  run.backToChoice = backToChoice;
  const SpecialPlay& play = SpecialPlay::current();
  // A challenge for another game leaves this false, and the tower then plays as an ordinary game.
  run.challenge = play.kind == SpecialPlay::Kind::Challenge && play.run.game == Game::Tower;
  run.build(*root);
  ChallengeSharePanel& share = ChallengeSharePanel::build(*root);  // over the result and finish panels
  run.share = &share;
  if (tp::SceneObject* card = ui.panelFinish->findChild("Card"))
    ui::button(*card, "TowerChallenge", UiRect::at(tp::Anchor::top, {0, -1220}, {640, 130}), "CHALLENGE A FRIEND",
               [&run, &share] { share.Share(run.mine()); }, style::lemon);
}
