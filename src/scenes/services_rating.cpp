/*
 * Builds the rating card and connects its five stars to a single rateUs component on the veil
 * panel, set up from the caller's options. A tapped star reports its value to analytics and then
 * passes it to rateUs, while the way out only switches the panel off and reports no rating. For
 * scenes that ask at the end of a level, a small behaviour on the final screen waits in real time
 * and then requests the panel.
 */
#include "scenes/services_rating.h"

#include "effects/back_color_change_script.h"
#include "effects/flower_controll.h"
#include "effects/scale_zoom.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/scene_veil.h"
#include "scenes/services_analytics.h"
#include "scenes/services_backgrounds.h"

namespace {

using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr Color kStar = Color::hex(0xf5c542);

tp::UiButton& starButton(tp::SceneObject& row, rateUs& panel, int rating) {
  // Star 3 is the middle one: ratings 1 to 5 land at x = -320, -160, 0, 160 and 320, so buttons
  // 140 wide leave gaps of 20.
  tp::UiButton& b = ui::button(row, "Star" + std::to_string(rating),
                               UiRect::at({0.5f, 0.5f}, {(rating - 3) * 160.0f, 0}, {140, 140}), "★",
                               {}, Color::white());
  // Relies on ui::button giving its text child the name Label.
  tp::UiText& label = *b.object().findChild("Label")->get<tp::UiText>();
  label.size = 104;
  label.color = kStar;
  // The rating is captured by value and the panel by reference, so the component has to live as
  // long as the button.
  b.onClick.add([&panel, rating] {
    reportToAnalytics([rating](AnalyticsHandler& h) {
      h.LogCustomEvent("rating_given", AnalyticsHandler::CustomParameters{{"rating", rating}});
    });
    panel.Rate(rating);
  });
  return b;
}

// On a final screen: asks for the rating a moment after the screen opens, once per
// scene (the maze shows its completed panel again after a path replay).
class RatingAfterFinish : public tp::BehaviourOf<RatingAfterFinish> {
 public:
  rateUs* rating = nullptr;
  float seconds = 1.2f;
  void becameActive() override {
    if (!asked_) startRoutine(ask());
  }

 private:
  tp::Routine ask() {
    co_await tp::waitRealSeconds(seconds);
    // Set after the wait, not before it, so an activation whose wait does not finish leaves the
    // one request unused.
    asked_ = true;
    if (rating) rating->ShowRatingPanel();
  }
  bool asked_ = false;
};

}  // namespace

void askForRatingWhenShown(tp::SceneObject& finalScreen, rateUs& rating, float seconds) {
  auto& ask = finalScreen.add<RatingAfterFinish>();
  ask.rating = &rating;
  ask.seconds = seconds;
}

rateUs& placeRatingPanel(tp::World& world, const RatingPanelOptions& options) {
  tp::SceneObject& canvas = ui::canvas(world, "RatingCanvas", 60);
  tp::SceneObject& panel = scene_veil::veil(canvas, "RateUs", scene_veil::kOverApp);

  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at({0.5f, 0.5f}, {0, 40}, {940, 980}), Color::white());
  card.add<tp::UiCardFit>();
  auto& backdrop = card.add<BackColorChangeScript>();
  backdrop.MainImg = card.get<tp::UiImage>();
  backdrop.Backgrounds = serviceBackgrounds();

  tp::UiText& flower = ui::text(card, "Flower", UiRect::at({0.5f, 1}, {0, -120}, {200, 160}), "✿", 150,
                                Color::hex(0xf7a8c4));
  card.add<FlowerControll>().Flower = &flower.object();
  ui::text(card, "Title", UiRect::at({0.5f, 1}, {0, -290}, {860, 120}), "Enjoying Twinplay?", 84).bold = true;
  ui::text(card, "Ask", UiRect::at({0.5f, 1}, {0, -400}, {860, 80}), "Tap a star to rate us", 52, style::inkSoft);

  tp::SceneObject& stars = ui::group(card, "Stars", UiRect::at({0.5f, 0.5f}, {0, -70}, {820, 160}));
  // The call to action breathes gently.
  auto& pulse = stars.add<scaleZoom>();
  pulse.targetScale = 6;
  pulse.duration = 700;
  pulse.sleepBetweenMin = 1000;
  pulse.sleepBetweenMax = 2500;

  auto& rating = panel.add<rateUs>();
  rating.PackageName = options.packageName;
  rating.minValueRating = options.minValueRating;
  rating.HoursWaitingForRate = options.hoursWaitingForRate;
  rating.showAtStart = options.showAtStart;
  // The stars are made after the component, since each tap handler holds a reference to it.
  for (int n = 1; n <= 5; ++n) starButton(stars, rating, n);

  // The way out is there with the stars from the start.
  ui::button(card, "NotNow", UiRect::at({0.5f, 0}, {0, 70}, {420, 130}), "Not now",
             [&panel] { panel.setActive(false); }, style::lavender);

  reportMenu(panel, "rate_us");
  return rating;
}
