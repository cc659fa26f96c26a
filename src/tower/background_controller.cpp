/*
 * Paints a vertical gradient from a texture one pixel wide and two high, and repaints it when a
 * physics tick finds either colour changed.
 */
#include "tower/background_controller.h"

#include <memory>

void backgroundController::created() {
  // The copy a clone got from its original is not its own texture.
  backgroundTexture = std::make_shared<tp::Texture>(1, 2);
  // Smooth filtering blends the two pixels into a gradient; point filtering would show two flat
  // bands.
  backgroundTexture->pointFilter = false;
  backgroundTexture->repeat = false;
  SetColor(colorDown, colorUp);
}

void backgroundController::SetColor(tp::Color color1, tp::Color color2) {
  if (!backgroundTexture) return;
  backgroundTexture->setPixel(0, 0, color1);
  backgroundTexture->setPixel(0, 1, color2);
  backgroundTexture->apply();
  if (img) img->texture = backgroundTexture;
}

// Compares the squared distance over four channels, so the limit is a distance of about 0.00001. A
// change of 0.001 in one channel gives 0.000001 squared, which counts as different.
bool backgroundController::sameColor(tp::Color a, tp::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

void backgroundController::physicsTick() {
  if (sameColor(prevColorUp, colorUp) && sameColor(prevColorDown, colorDown)) return;
  prevColorUp = colorUp;
  prevColorDown = colorDown;
  SetColor(colorDown, colorUp);
}
