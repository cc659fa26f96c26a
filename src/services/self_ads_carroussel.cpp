#include "services/self_ads_carroussel.h"

#include <algorithm>

#include "platform/app/app.h"

void selfAdsCarroussel::becameActive() {
  cancelTransition = false;
  setAlpha(0);
  if (!listsUsable()) return;
  // The lists may have been shortened while the carousel was off.
  if (curIndex >= static_cast<int>(URLs.size())) curIndex = 0;
  startRoutine(DoCarroussel());
}

void selfAdsCarroussel::becameInactive() { cancelTransition = true; }

bool selfAdsCarroussel::listsUsable() const {
  return !URLs.empty() && videos.size() == URLs.size() && names.size() == URLs.size() && iconHolder && nameHolder;
}

void selfAdsCarroussel::setAlpha(float a) {
  if (iconHolder) iconHolder->color.a = a;
  if (nameHolder) nameHolder->color.a = a;
}

tp::Routine selfAdsCarroussel::DoCarroussel() {
  for (;;) {
    const auto item = static_cast<std::size_t>(curIndex);
    if (vPlayer) vPlayer->setClip(videos[item]);
    nameHolder->text = names[item];
    float t = 0;
    while (t < fadeDuration) {
      if (cancelTransition) co_return;
      t += tp::Time::deltaTime();
      setAlpha(std::clamp(t / fadeDuration, 0.0f, 1.0f));
      co_await tp::nextFrame();
    }
    setAlpha(1);  // also when there is no fade at all
    co_await tp::waitSeconds(showDuration);
    // A single item has nothing to give way to: it stays on show rather than blinking out.
    while (videos.size() == 1) co_await tp::waitSeconds(showDuration);
    t = 0;
    while (t < fadeDuration) {
      if (cancelTransition) co_return;
      t += tp::Time::deltaTime();
      setAlpha(1 - std::clamp(t / fadeDuration, 0.0f, 1.0f));
      co_await tp::nextFrame();
    }
    setAlpha(0);
    if (++curIndex >= static_cast<int>(videos.size())) curIndex = 0;
    if (cancelTransition) co_return;
  }
}

void selfAdsCarroussel::OpenGame() {
  if (curIndex < 0 || curIndex >= static_cast<int>(URLs.size())) return;  // nothing promoted
  tp::App::openAddress("market://details?id=" + URLs[static_cast<std::size_t>(curIndex)]);
}
