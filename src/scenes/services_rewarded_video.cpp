/*
 * Builds the full-screen page that plays another game's clip, and returns the RewardedVideo
 * component that runs it. The player and the page's image share one texture, so the frames drawn
 * by the one appear in the other. The component gets pointers to the player, the page and the
 * countdown text, and the page is left inactive until it is switched on.
 */
#include "scenes/services_rewarded_video.h"

#include <memory>

#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/services_promo_clips.h"

namespace {
using tp::Color;
using tp::UiRect;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr int kClipPixels = 256;
}  // namespace

RewardedVideo& placeRewardedVideo(tp::World& world, OwnGames::Game promoted) {
  tp::SceneObject& canvas = ui::canvas(world, "RewardedVideoCanvas", 90);
  tp::SceneObject& screen = ui::panel(canvas, "RewardedVideo", UiRect::backdrop(), Color::hex(0x2a2440));
  screen.get<tp::UiImage>()->cornerRadius = 0;

  // A value other than Maze gets the tower's name and clip.
  const bool maze = promoted == OwnGames::Game::Maze;
  // The game's name over its clip, as one block in the space above the countdown, which a
  // screen on its side takes smaller.
  tp::SceneObject& space = ui::group(screen, "Show", UiRect::stretched(0, 370, 0, 0));
  // The block is 1260 high: the clip takes the lower 1000 and leaves 260 for the texts, of which
  // the caption ends at 110 + 70 = 180.
  tp::SceneObject& show = ui::group(space, "Block", UiRect::at(tp::Anchor::centre, {0, 0}, {1000, 1260}));
  show.add<tp::UiCardFit>().foldIntoColumns = false;
  ui::text(show, "Name", UiRect::at(tp::Anchor::top, {0, 0}, {1000, 130}), maze ? "Swipe Maze" : "Block Tower",
           style::titleSize, Color::white())
      .bold = true;
  ui::text(show, "Caption", UiRect::at(tp::Anchor::top, {0, -110}, {1000, 70}), "Another Twinplay game", 48,
           Color::hex(0xd9d4e4));
  tp::UiRawImage& clip = ui::rawImage(show, "Clip", UiRect::at(tp::Anchor::bottom, {0, 0}, {1000, 1000}));
  clip.raycastTarget = false;
  auto target = std::make_shared<tp::Texture>(kClipPixels, kClipPixels);
  clip.texture = target;
  auto& player = screen.add<tp::VideoPlayer>();
  player.targetTexture = target;
  player.playOnAwake = false;

  tp::SceneObject& pill = ui::panel(screen, "Countdown", UiRect::at(tp::Anchor::bottom, {0, 230}, {620, 120}),
                                    style::lemon);
  tp::UiText& countdown = ui::text(pill, "Text", UiRect::stretched(), "", 60);
  countdown.bold = true;

  // On the canvas, not on the page, so switching the page off leaves this component's own object
  // active.
  auto& video = canvas.add<RewardedVideo>();
  video.clip = maze ? mazePromoClip() : towerPromoClip();
  video.vPlayer = &player;
  video.screen = &screen;
  video.countdown = &countdown;
  ui::button(screen, "Close", UiRect::at({1, 1}, {-40, -60}, {130, 130}), "✕", [&video] { video.Close(); },
             Color::white());
  screen.setActive(false);
  return video;
}
