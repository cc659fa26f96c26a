#include "scenes/services_rating.h"

#include "effects/back_color_change_script.h"
#include "effects/flower_controll.h"
#include "effects/on_enable_script.h"
#include "effects/scale_zoom.h"
#include "platform/ui/ui_builders.h"
#include "scenes/services_analytics.h"
#include "scenes/services_backgrounds.h"

namespace {

using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr Color kDim{0.2f, 0.17f, 0.3f, 0.5f};
constexpr Color kStar = Color::hex(0xf5c542);

tp::UiButton& starButton(tp::SceneObject& row, rateUs& panel, int rating) {
  tp::UiButton& b = ui::button(row, "Star" + std::to_string(rating),
                               UiRect::at({0.5f, 0.5f}, {(rating - 3) * 160.0f, 0}, {140, 140}), "★",
                               {}, Color::white());
  tp::UiText& label = *b.object().findChild("Label")->get<tp::UiText>();
  label.size = 104;
  label.color = kStar;
  b.onClick.add([&panel, rating] {
    reportToAnalytics([rating](AnalyticsHandler& h) {
      h.LogCustomEvent("rating_given", AnalyticsHandler::CustomParameters{{"rating", rating}});
    });
    panel.Rate(rating);
  });
  return b;
}

}  // namespace

rateUs& placeRatingPanel(tp::World& world, const RatingPanelOptions& options) {
  tp::SceneObject& canvas = ui::canvas(world, "RatingCanvas", 60);
  tp::SceneObject& panel = ui::panel(canvas, "RateUs", UiRect::stretched(), kDim);
  panel.get<tp::UiImage>()->cornerRadius = 0;

  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at({0.5f, 0.5f}, {0, 40}, {940, 980}), Color::white());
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
  for (int n = 1; n <= 5; ++n) starButton(stars, rating, n);

  // "Later" comes a moment after the panel, so that the stars are seen first.
  tp::UiButton& later = ui::button(card, "Later", UiRect::at({0.5f, 0}, {0, 70}, {420, 120}), "LATER",
                                   [&panel] { panel.setActive(false); }, style::lavender);
  later.object().setActive(false);
  auto& entrance = panel.add<OnEnableScript>();
  entrance.DelayTime = options.laterDelay;
  entrance.InvokeFunc.add([&later] { later.object().setActive(true); });
  entrance.InvokeDisFunc.add([&later] { later.object().setActive(false); });

  reportMenu(panel, "rate_us");
  return rating;
}
