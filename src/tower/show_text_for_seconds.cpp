/*
 * Runs each fade as a routine that adds up frame time and sets the label's alpha from it. The
 * object must have become active first, since ShowIt does nothing until the label is found.
 */
#include "tower/show_text_for_seconds.h"

#include <algorithm>

void showTextForSeconds::becameActive() {
  if (found_) return;
  found_ = true;
  text = object().get<tp::UiText>();
}

void showTextForSeconds::ShowIt(const std::string& textToShow, float fadeInDuration, float timeToShow,
                                float fadeOutDuration) {
  if (!text) return;
  text->text = textToShow;
  setAlpha(0);
  startRoutine(Fade(fadeInDuration, timeToShow, fadeOutDuration));
}

void showTextForSeconds::Hide() {
  stopAllRoutines();
  setAlpha(0);
}

void showTextForSeconds::setAlpha(float alpha) {
  if (text) text->color = text->color.withAlpha(alpha);
}

tp::Routine showTextForSeconds::Fade(float fadeInDuration, float timeToShow, float fadeOutDuration) {
  float t = 0;
  while (t < fadeInDuration) {
    t += tp::Time::deltaTime();
    // The last frame usually overshoots: 2.1 of 2 seconds gives 1.05, which the clamp cuts to 1.
    setAlpha(std::clamp(t / fadeInDuration, 0.0f, 1.0f));
    co_await tp::nextFrame();
  }
  co_await tp::waitSeconds(timeToShow);
  t = 0;
  while (t < fadeOutDuration) {
    t += tp::Time::deltaTime();
    setAlpha(1 - std::clamp(t / fadeOutDuration, 0.0f, 1.0f));
    co_await tp::nextFrame();
  }
}
