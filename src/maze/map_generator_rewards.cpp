#include <string>

#include "core/core.h"
#include "core/saturating.h"
#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/app/app.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace {
constexpr int kCoinsRewardPoints = 250;

void addPoints(int points) { tp::prefs().setInt("POINTS", saturatingAdd(tp::prefs().getInt("POINTS"), points)); }
void show(tp::SceneObject* o) {
  if (o) o->setActive(true);
}
}  // namespace

// Unlike PartidaCompletada, this opens the panel at once, without flowers or butterflies, and
// always pays the award.
void mapGenerator::SkipLevelPartidaCompletada() {
  if (tp::prefs().getInt("SOUND_ON") == 1) playOnCamera(soundCompleted);
  if (controles) {
    controles->canMove = false;
    controles->WaitingMap = true;
  }
  show(panelCompleted);
  showCompletedTexts(pathCellCount() / 2 + levelInPlay() / 2 + 30);
}

void mapGenerator::CoinsReward() {
  storeReward(kRewardPoints);
  showPoints();
}

void mapGenerator::DoubleCoinsReward() {
  storeReward(kRewardDouble);
  showDoubled();
}

void mapGenerator::storeReward(int type) {
  switch (type) {
    case kRewardDouble: addPoints(pointsOnHold); break;
    case kRewardPoints: addPoints(kCoinsRewardPoints); break;
    case kRewardSkip: {
      // The skipped level counts as completed: the next one is stored now, and the
      // completion that follows on screen stores the same.
      const int level = levelInPlay();
      completedLevel_ = level;
      tp::prefs().setInt("LVL", saturatingAdd(level, 1));
      break;
    }
    default: break;
  }
}

void mapGenerator::showPoints() {
  if (skinsUserPoints) skinsUserPoints->text = std::to_string(tp::prefs().getInt("POINTS"));
}

void mapGenerator::showDoubled() {
  if (pointsEarned) pointsEarned->text = "+" + std::to_string(2 * pointsOnHold) + " GEMS\nEARNED";
  awardDoubled_ = true;
  doubleWithdrawn_ = true;
}

// Once doubled, the award is not offered again: a later video (the +250, a closed one)
// would otherwise bring the offer back and pay the level's award a third time. A skip
// leaves no award to double.
void mapGenerator::offerDouble() {
  if (!awardDoubled_ && pointsOnHold > 0) show(panelRewardedX2);
}

void mapGenerator::ShowEpicInterstial() {}

tp::Routine mapGenerator::CheckRewardedVideo() {
  Core::SetRewardGrant(this, [this](int type) { storeReward(type); });
  tp::PrefStore& store = tp::prefs();
  while (store.getInt("REWARD_STATUS") == -1) co_await tp::waitRealSeconds(0.25f);
  const int type = store.getInt("REWARD_TYPE");
  const int status = store.getInt("REWARD_STATUS");
  // Paid already when the video reported it watched; paid now when someone else did.
  if (status == 1) Core::GrantDueReward();
  Core::WithdrawRewardGrant(this);
  if (status == 1) {
    switch (type) {
      case kRewardDouble: showDoubled(); break;
      case kRewardSkip: PartidaCompletada(false); break;
      case kRewardPoints:
        showPoints();
        offerDouble();
        break;
      default: offerDouble(); break;
    }
  } else if (status == 0) {
    offerDouble();
  } else {
    co_return;
  }
  if (RequestSkipButton) RequestSkipButton->interactable = true;
  show(panelAddPoints);
}

// Called without a completion, this moves one level on from the stored one. The number is written
// before the reload because start() reads it.
void mapGenerator::GoToNextLevel() {
  if (panelCompleted) panelCompleted->setActive(false);
  // After a completion the next level is stored already; this stores the same number.
  tp::prefs().setInt("LVL", saturatingAdd(levelInPlay(), 1));
  world().reloadScene();
}

// "LVL" is left alone, so after a completion the reloaded scene plays the next level.
void mapGenerator::GoToHome() { world().reloadScene(); }

void mapGenerator::OpenURLButton(const std::string& str) { tp::App::openAddress(str); }
void mapGenerator::MoreGamesButton() { OpenURLButton(moreGamesAddress); }
void mapGenerator::YesRateUs() { OpenURLButton(rateUsAddress); }
void mapGenerator::ExitBtn() { tp::App::quit(); }
