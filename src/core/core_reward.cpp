// The reward of a rewarded video, paid in the transaction that marks it watched: a quit
// or kill between the video's end and the game's next look neither loses nor repeats it.
#include <utility>

#include "core/core.h"
#include "platform/prefs/pref_store.h"

namespace {
struct HeldGrant {
  const void* requester = nullptr;
  std::function<void(int type)> grant;
};

HeldGrant& held() {
  static HeldGrant h;
  return h;
}

// Runs the held grant inside the caller's transaction; it is given up once the
// transaction is over (a store that fell back to memory runs the writes again).
void payHeld(tp::PrefStore& store) {
  if (held().grant) held().grant(store.getInt("REWARD_TYPE"));
}
}  // namespace

void Core::SetRewardGrant(const void* requester, std::function<void(int type)> grant) {
  held() = {requester, std::move(grant)};
}

void Core::WithdrawRewardGrant(const void* requester) {
  if (held().requester == requester) held() = {};
}

void Core::RewardWatched() {
  tp::PrefStore& store = tp::prefs();
  bool paid = false;
  store.writeTogether([&] {
    if (store.getInt("REWARD_STATUS") != -1) return;
    store.setInt("REWARD_STATUS", 1);
    payHeld(store);
    paid = true;
  });
  if (paid) held() = {};
}

void Core::GrantDueReward() {
  if (!held().grant || tp::prefs().getInt("REWARD_STATUS") != 1) return;
  tp::PrefStore& store = tp::prefs();
  store.writeTogether([&] { payHeld(store); });
  held() = {};
}
