/*
 * Builds the promotion card from interface parts and connects them to the carousel that drives it.
 * The video player draws into a texture that the card's picture shows, while the carousel holds
 * the clip, the name and the package of the promoted game. A tap on the card reports the choice
 * and then asks the carousel to open the game.
 */
#include "scenes/services_carousel.h"

#include <algorithm>

#include "effects/main_menu_controller.h"
#include "effects/scale_zoom.h"
#include "platform/audio/video_player.h"
#include "platform/ui/ui_builders.h"
#include "scenes/services_analytics.h"
#include "scenes/services_promo_clips.h"

namespace {

using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr int kClipSize = 128;

const char* displayName(OwnGames::Game game) { return game == OwnGames::Game::Maze ? "Swipe Maze" : "Block Tower"; }

}  // namespace

selfAdsCarroussel& placePromoCard(tp::SceneObject& parent, const UiRect& rect, OwnGames::Game promoted) {
  tp::SceneObject& card = ui::panel(parent, "MoreGames", rect, style::paper);
  card.add<MainMenuController>();
  const float w = rect.sizeDelta.x, h = rect.sizeDelta.y;
  ui::text(card, "Caption", UiRect::at({0.5f, 1}, {0, -8}, {w, 30}), "MORE GAMES", 24, style::inkSoft).bold = true;

  // The clip fills what the caption, the name and the badge leave.
  const float side = std::max(40.0f, std::min(w - 30, h - 174));
  tp::UiRawImage& clip = ui::rawImage(card, "Clip", UiRect::at({0.5f, 1}, {0, -40}, {side, side}));
  // One texture for both the picture and the player: what the player draws appears on the card
  // with no copying.
  auto target = std::make_shared<tp::Texture>(kClipSize, kClipSize);
  clip.texture = target;
  tp::UiText& name = ui::text(card, "Name", UiRect::at({0.5f, 0}, {0, 86}, {w, 36}), "", 30);
  name.bold = true;

  tp::SceneObject& badge = ui::panel(card, "Play", UiRect::at({0.5f, 0}, {0, 30}, {150, 46}), style::lemon);
  ui::text(badge, "Text", UiRect::stretched(), "PLAY ▶", 28).bold = true;
  auto& pulse = badge.add<scaleZoom>();
  pulse.targetScale = 8;
  pulse.duration = 600;
  pulse.sleepBetweenMin = 800;
  pulse.sleepBetweenMax = 2000;

  auto& player = card.add<tp::VideoPlayer>();
  player.targetTexture = target;
  player.clock = tp::VideoClock::RealWhileRunning;  // a paused game's screen stays still
  auto& carousel = card.add<selfAdsCarroussel>();
  // The three lists belong together by position, and each has one entry, so the card stays on the
  // promoted game.
  carousel.URLs = {OwnGames::packageOf(promoted)};
  carousel.videos = {promoted == OwnGames::Game::Maze ? mazePromoClip() : towerPromoClip()};
  carousel.names = {displayName(promoted)};
  carousel.vPlayer = &player;
  carousel.iconHolder = &clip;
  carousel.nameHolder = &name;

  auto& tap = card.add<tp::UiButton>();
  // The event is reported before the game opens, since opening can load another scene and take
  // this card with it. The carousel is held by reference, which works because it sits on the same
  // card as the button.
  tap.onClick.add([&carousel, promoted] {
    reportToAnalytics([promoted](AnalyticsHandler& h) {
      h.LogCustomEvent("promo_opened", AnalyticsHandler::CustomParameters{{"game", std::string(displayName(promoted))}});
    });
    carousel.OpenGame();
  });
  return carousel;
}
