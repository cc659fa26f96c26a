/*
 * Loads Gameplay after a delay; openAfterDelay is read once, at start.
 */
#include "core/splash_screen.h"

void SplashScreen::start() {
  if (!openAfterDelay) return;
  invoke("LoadLevel", kDelaySeconds, [this] { LoadLevel(); });
}

void SplashScreen::LoadLevel() { world().loadScene("Gameplay"); }
