#include "core/splash_screen.h"

void SplashScreen::start() {
  invoke("LoadLevel", kDelaySeconds, [this] { LoadLevel(); });
}

void SplashScreen::LoadLevel() { world().loadScene("Gameplay"); }
