// The finish panel: what the game earned, the floor coins counted in, the reward offers.
#include <algorithm>

#include "core/core.h"
#include "core/saturating.h"
#include "platform/prefs/pref_store.h"
#include "tower/game_config.h"
#include "platform/ui/ui_rect.h"
#include "tower/finish_texts.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"
#include "tower/tower_fall.h"

namespace {
// Must equal the coins TurnFinished pays per pull, or the panel shows a different sum from the one
// credited.
constexpr int kCoinsPerBlock = 2;
constexpr int kCoinsPerFloor = 8;
constexpr int kRewardCoins = 75;
constexpr float kCountStartDelay = 1.0f;
constexpr float kCountStep = 0.8f;
constexpr float kPollSeconds = 0.5f;

void setShown(tp::UiButton* button, bool shown) {
  if (button) button->object().setActive(shown);
}

// A list of several lines gets a smaller type, so that every line fits the label's box.
void fitLines(tp::UiText& label, float oneLineSize) {
  const auto lines = static_cast<float>(std::count(label.text.begin(), label.text.end(), '\n') + 1);
  const auto* rect = label.object().get<tp::UiRect>();
  label.size = lines > 1 && rect ? std::min(oneLineSize, rect->sizeDelta.y / lines) : oneLineSize;
}

}  // namespace

void interfaceController::ShowFinishPanel() {
  if (Core::AllowInterstitial(0) && gc && gc->useAds) Core::ShowAdInterstitial();
  for (tp::SceneObject* p : {panelConfig, panelJuego, panelOptions})
    if (p) p->setActive(false);
  if (panelFinish) panelFinish->setActive(true);
  const int floors = gc ? gc->floorsReached - Core::Config.initFloors : 0;
  // Only what people pulled pays; the computer's pulls earn nothing.
  const int blocks = gc ? gc->humanDiscards : 0;
  // Several people at one device each see their own pulls.
  const bool severalPeople = gc && gc->peopleSeats() > 1;
  if (finishBlocks)
    finishBlocks->text = severalPeople ? seatsMovedText(gc->seatPulls, gc->computerSeat(2) ? 2 : 0, kCoinsPerBlock)
                                       : movedText("You", blocks, kCoinsPerBlock);
  if (finishBlocks) {
    if (finishBlocksSize_ <= 0) finishBlocksSize_ = finishBlocks->size;
    fitLines(*finishBlocks, finishBlocksSize_);
  }
  if (finishFloors) finishFloors->text = builtText(floors, kCoinsPerFloor);
  if (finishFall && gc) finishFall->text = fallText(gc->fall, gc->peopleSeats() == 1);
  coinsOnHold = floors * kCoinsPerFloor + blocks * kCoinsPerBlock;
  // The award is stored now, whole; a quit or kill during the count-up loses none of it.
  const int paidFloors = gc && !gc->earnsCoins ? 0 : floors;
  tp::PrefStore& store = tp::prefs();
  const int before = store.getInt("COINS");
  store.setInt("COINS", saturatingAdd(before, paidFloors * kCoinsPerFloor));
  coinsStillCounting = store.getInt("COINS") - before;
  startRoutine(coinsCount(paidFloors, kCoinsPerFloor));
  // A game that earned nothing has nothing to double: no video for it.
  setShown(doubleText, coinsOnHold > 0);
  setShown(doubleImg, coinsOnHold > 0);
}

tp::Routine interfaceController::coinsCount(int floors, int floorValue) {
  co_await tp::waitSeconds(kCountStartDelay);
  for (int i = 0; i < floors; ++i) {
    if (gc) gc->PlayAudio(gc->soundCoinCount);
    coinsStillCounting = std::max(0, coinsStillCounting - floorValue);
    co_await tp::waitSeconds(kCountStep);
  }
}

void interfaceController::setRewardButtonsUsable(bool usable) {
  for (tp::UiButton* b : {panelRewardCoins, doubleText, doubleImg})
    if (b) b->interactable = usable;
}

void interfaceController::RequestRewarded(int type) {
  setRewardButtonsUsable(false);
  tp::PrefStore& store = tp::prefs();
  if (store.getInt("REWARD_STATUS") == -1) return;
  store.setInt("REWARD_TYPE", type);
  store.setInt("REWARD_STATUS", -1);
  if (gc && !gc->useAds) {
    // Granted without a video: the poller's first look pays it, in the status's transaction.
    store.writeTogether([&] {
      store.setInt("REWARD_STATUS", 1);
      startRoutine(CheckRewardedVideo());
    });
    return;
  }
  Core::ShowRewarded();
  startRoutine(CheckRewardedVideo());
}

void interfaceController::storeReward(int type, int onHold) {
  tp::PrefStore& store = tp::prefs();
  if (type == 1) store.setInt("COINS", saturatingAdd(store.getInt("COINS"), kRewardCoins));
  if (type == 0) store.setInt("COINS", saturatingAdd(store.getInt("COINS"), onHold));
}

tp::Routine interfaceController::CheckRewardedVideo() {
  Core::SetRewardGrant(this, [this, onHold = coinsOnHold](int type) { storeReward(type, onHold); });
  while (tp::prefs().getInt("REWARD_STATUS") == -1) co_await tp::waitRealSeconds(kPollSeconds);
  tp::PrefStore& store = tp::prefs();
  const int status = store.getInt("REWARD_STATUS");
  if (status == 1) Core::GrantDueReward();
  Core::WithdrawRewardGrant(this);
  if (status == 1) {
    if (gc) gc->PlayAudio(gc->soundBuy);
    setRewardButtonsUsable(true);
    setShown(doubleText, false);
    setShown(doubleImg, false);
  } else if (status == 0) {
    setRewardButtonsUsable(true);
  }
}
