/*
 * Shows a text and hides it after a delay, with one pending hide routine at a time.
 */
#include "services/short_notice.h"

void ShortNotice::created() {
  if (pill) pill->setActive(false);
}

const std::string& ShortNotice::text() const {
  static const std::string none;
  return label ? label->text : none;
}

void ShortNotice::Show(const std::string& text) {
  if (label) label->text = text;
  if (pill) pill->setActive(true);
  // Without this, a notice shown 1.5 seconds after another would vanish after 0.5 seconds instead
  // of 2.
  if (hiding_) stopRoutine(hiding_);
  hiding_ = startRoutine(hideLater());
}

tp::Routine ShortNotice::hideLater() {
  co_await tp::waitRealSeconds(seconds);
  if (pill) pill->setActive(false);
  hiding_ = {};
}
