/*
 * Gives sounds::prepareMusic a slice of time each frame until it returns true.
 */
#include "scenes/music_warm_up.h"

#include <chrono>

#include "assets/sounds.h"

void MusicWarmUp::frameTick() {
  if (!done_) done_ = sounds::prepareMusic(std::chrono::duration<double>(kBudgetSeconds));
}
