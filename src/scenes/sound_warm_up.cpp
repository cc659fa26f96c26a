/*
 * Spreads the making of sounds over many frames with one counter, which runs through the effects,
 * then the bubbles, and then stands still while the music is prepared in slices until that reports
 * it is done.
 */
#include "scenes/sound_warm_up.h"

#include <array>
#include <chrono>

#include "assets/sounds.h"
#include "scenes/maze_scene_assets.h"

namespace {

// What the games' scenes ask for when they are built, the longest first.
constexpr std::array<tp::AudioClipPtr (*)(), 7> kEffects{
    &sounds::blast, &sounds::completionChime, &sounds::buy, &sounds::clickDenied,
    &sounds::coin,  &sounds::tickTack,        &sounds::click};
constexpr auto kBubbles = static_cast<std::size_t>(maze_assets::Sounds::kBubbles);

}  // namespace

void SoundWarmUp::frameTick() {
  if (done_) return;
  if (effectsMade_ < kEffects.size()) {
    kEffects[effectsMade_]();
  } else if (effectsMade_ < kEffects.size() + kBubbles) {
    // With 7 effects, a count of 7 makes bubble 0.
    sounds::bubble(static_cast<int>(effectsMade_ - kEffects.size()));
  } else {
    done_ = sounds::prepareMusic(std::chrono::duration<double>(kMusicBudgetSeconds));
    return;
  }
  ++effectsMade_;
}
