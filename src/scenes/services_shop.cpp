/*
 * Builds the character shop, plus the menu button and the mascot that show the chosen character
 * outside it. ShopController sits on the shop's panel and holds two materials, one for the
 * character being browsed and one for the character in use. The second is handed out in
 * CharacterShop and shared by the button's portrait and the mascot, so a texture set on it reaches
 * both. The shop therefore has to be placed first, and its result passed to the other functions.
 */
#include "scenes/services_shop.h"

#include "assets/figure_meshes.h"
#include "effects/back_color_change_script.h"
#include "effects/rotate.h"
#include "effects/scale_zoom.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_card_fit.h"
#include "scenes/scene_veil.h"
#include "scenes/services_analytics.h"
#include "scenes/services_backgrounds.h"
#include "scenes/services_character_portrait.h"
#include "scenes/services_character_skins.h"
#include "services/rewarded_video.h"
#include "services/shop_item.h"

namespace {

using tp::Color;
using tp::UiRect;
using tp::Vec2;
namespace ui = tp::ui;
namespace style = tp::UiStyle;

constexpr Vec2 kTop = tp::Anchor::top, kBottom = tp::Anchor::bottom, kCentre = tp::Anchor::centre;

tp::UiRawImage& portrait(tp::SceneObject& parent, const char* name, const UiRect& rect, tp::MaterialPtr source) {
  tp::UiRawImage& image = ui::rawImage(parent, name, rect);
  // Lets taps through to what lies beneath, which matters on the shop button, where the portrait
  // covers part of the button.
  image.raycastTarget = false;
  auto& p = image.object().add<CharacterPortrait>();
  p.source = std::move(source);
  p.target = &image;
  return image;
}

void smallLabel(tp::UiButton& b, float size) { b.object().findChild("Label")->get<tp::UiText>()->size = size; }

// The character unlocks once its rewarded video was watched to the end.
void unlock(ShopController& shop, int id) {
  // RewardedVideoComplete takes no id, so the controller has to be told here, before the video is
  // requested, which character is at stake.
  shop.RewarededVideo(id);
  requestRewardedVideo(shop, ShopController::kRewardUnlock, [&shop, id](bool granted) {
    // Without the reward nothing is unlocked and nothing is reported.
    if (!granted) return;
    shop.RewardedVideoComplete();
    const std::string name = characterSkins()[static_cast<std::size_t>(id)].name;
    reportToAnalytics([id, name](AnalyticsHandler& h) {
      h.LogCustomEvent("character_unlocked",
                       AnalyticsHandler::CustomParameters{{"character_id", id}, {"character_name", name}});
    });
  });
}

// Builds the name, number and bottom controls of one character. The id indexes characterSkins()
// directly, so it has to lie in 0 to kCharacterCount - 1.
ShopItem& buildItem(tp::SceneObject& card, ShopController& shop, int id) {
  tp::SceneObject& entry = ui::group(card, "Item" + std::to_string(id), UiRect::at(kBottom, {0, 250}, {900, 300}));
  ShopItem& item = entry.add<ShopItem>();
  item.ID = id;
  ui::text(entry, "Name", UiRect::at(kTop, {0, -10}, {900, 90}), characterSkins()[static_cast<std::size_t>(id)].name, 72)
      .bold = true;
  ui::text(entry, "Number", UiRect::at(kTop, {0, -100}, {900, 50}),
           std::to_string(id + 1) + " of " + std::to_string(kCharacterCount), 38, style::inkSoft);

  ui::button(entry, "Use", UiRect::at(kBottom, {0, 20}, {520, 130}), "USE", [&shop, id] { shop.OnSelectSkin(id); },
             style::sky);
  // Same place and size as the USE button, so the tick covers it exactly while the character is in
  // use.
  tp::SceneObject& tick = ui::panel(entry, "Tick", UiRect::at(kBottom, {0, 20}, {520, 130}), style::mint);
  ui::text(tick, "Text", UiRect::stretched(), "✓ IN USE", 60).bold = true;
  item.Tick = &tick;

  // Larger than the button it hides: it spans 5 to 165 from the bottom and 720 across, against 20
  // to 150 and 520 for USE.
  tp::SceneObject& lock = ui::panel(entry, "Lock", UiRect::at(kBottom, {0, 5}, {720, 160}), style::paper);
  tp::UiButton& watch = ui::button(lock, "Unlock", UiRect::at(kCentre, {0, 0}, {640, 130}), "▶  WATCH TO UNLOCK",
                                   [&shop, id] { unlock(shop, id); }, style::lemon);
  smallLabel(watch, 50);
  auto& pulse = watch.object().add<scaleZoom>();
  pulse.targetScale = 5;
  pulse.duration = 500;
  pulse.sleepBetweenMin = 600;
  pulse.sleepBetweenMax = 1600;
  item.Lock = &lock;
  // The entries of all characters lie at the same spot on the card, so each starts hidden to keep
  // them from overlapping.
  entry.setActive(false);
  return item;
}

}  // namespace

CharacterShop placeCharacterShop(tp::World& world) {
  const auto& skins = characterSkins();
  CharacterShop out;
  tp::SceneObject& canvas = ui::canvas(world, "ShopCanvas", 50);
  tp::SceneObject& panel = scene_veil::veil(canvas, "CharacterShop", scene_veil::kOverApp);
  out.panel = &panel;

  tp::SceneObject& card = ui::panel(panel, "Card", UiRect::at(kCentre, {0, -20}, {980, 1280}), Color::white());
  card.add<tp::UiCardFit>();
  auto& backdrop = card.add<BackColorChangeScript>();
  backdrop.MainImg = card.get<tp::UiImage>();
  backdrop.Backgrounds = serviceBackgrounds();
  ui::text(card, "Title", UiRect::at(kTop, {0, -50}, {900, 110}), "CHARACTERS", style::titleSize).bold = true;

  ShopController& shop = panel.add<ShopController>();
  out.shop = &shop;
  shop.Player = tp::makeMaterial(Color::white());
  shop.Main_PlayerMat = tp::makeMaterial(Color::white());
  // Keeps the order of characterSkins(), so one id picks the same character in the skins, the
  // textures and the items.
  for (const CharacterSkin& s : skins) shop.Skins.push_back(s.texture);
  shop.Player->mainTexture = shop.Skins[0];
  const int current = tp::prefs().getInt("CurrentUnicorn");
  // A saved index outside the list falls back to the first character: with 8 characters, 7 is
  // kept, while 8 or -1 becomes 0.
  shop.Main_PlayerMat->mainTexture = shop.Skins[current >= 0 && current < kCharacterCount ? current : 0];
  out.characterMaterial = shop.Main_PlayerMat;

  // A radius of half the 500 side turns the square into a disc behind the preview.
  ui::image(card, "Stage", UiRect::at(kTop, {0, -190}, {500, 500}), Color::hex(0xffffff, 0.55f)).cornerRadius = 250;
  portrait(card, "Preview", UiRect::at(kTop, {0, -190}, {520, 520}), shop.Player);
  shop.LB = &ui::button(card, "Left", UiRect::at(kTop, {-380, -190}, {140, 200}), "◀", [&shop] { shop.LeftArrowClick(); },
                        style::lavender)
                 .object();
  shop.RB = &ui::button(card, "Right", UiRect::at(kTop, {380, -190}, {140, 200}), "▶",
                        [&shop] { shop.RightArrowClick(); }, style::lavender)
                 .object();
  // The preview starts at character 0, which has nothing to its left.
  shop.LB->setActive(false);

  // Pushed in id order, so an item's position in the list equals its ID.
  for (int id = 0; id < kCharacterCount; ++id) shop.items.push_back(&buildItem(card, shop, id));

  ui::button(card, "Done", UiRect::at(kBottom, {0, 60}, {420, 130}), "DONE",
             [&shop, &panel] {
               // The controller closes first, while the panel it sits on is still active.
               shop.OnClose();
               panel.setActive(false);
             },
             style::mint);
  reportMenu(panel, "character_shop");
  panel.setActive(false);
  return out;
}

// With a single character the right arrow stays hidden. The pointers are tested, so a default
// CharacterShop opens nothing.
void openCharacterShop(const CharacterShop& shop) {
  // Opening starts at the first character, so the right arrow is there again.
  if (shop.shop && shop.shop->RB) shop.shop->RB->setActive(shop.shop->items.size() > 1);
  if (shop.panel) shop.panel->setActive(true);
}

tp::UiButton& placeShopButton(tp::SceneObject& parent, const UiRect& rect, const CharacterShop& shop) {
  // The handler keeps its own copy of the struct, so the caller's may go out of scope, but the
  // shop objects it points to have to outlive the button.
  tp::UiButton& b = ui::button(parent, "ShopButton", rect, "", [shop] { openCharacterShop(shop); }, style::paper);
  // The shorter side sets the portrait's size, so it stays square on an oblong button: 200 by 240
  // gives 148 by 148.
  const float side = std::min(rect.sizeDelta.x, rect.sizeDelta.y);
  portrait(b.object(), "Character", UiRect::at(kTop, {0, -6}, {side * 0.74f, side * 0.74f}), shop.characterMaterial);
  // The button was made with an empty text, and its own label now becomes the caption along the
  // bottom edge, under the portrait.
  tp::UiText& caption = *b.object().findChild("Label")->get<tp::UiText>();
  caption.text = "SHOP";
  caption.size = 34;
  caption.valign = tp::VAlign::Bottom;
  caption.object().get<tp::UiRect>()->anchoredPosition = {0, 10};
  return b;
}

tp::SceneObject& placeCharacterMascot(tp::World& world, const CharacterShop& shop, tp::Vec3 position, float heading,
                                      float scale) {
  tp::SceneObject& turntable = world.create("MascotTurntable");
  turntable.setPosition(position);
  turntable.setEulerAngles({0, heading, 0});
  turntable.add<tp::MeshRenderer>(tp::meshes::cylinder(0.55f * scale, 0.08f * scale),
                                  tp::makeMaterial(Color::hex(0xe7dcf5)));
  // Shows the character off all round.
  turntable.add<Rotate>();

  tp::SceneObject& mascot = world.create("Mascot", &turntable);
  // The lift is half the 0.08 given for the disc and grows with it: at scale 2 it is 0.08 for a
  // disc of 0.16.
  mascot.setLocalPosition({0, 0.04f * scale, 0});
  mascot.setLocalScale({scale, scale, scale});
  auto eyes = tp::makeMaterial(Color::hex(0x3b3650));
  auto mane = tp::makeMaterial(Color::hex(0xc9b8f5));
  auto shine = tp::makeMaterial(Color::white());
  shine->unlit = true;
  // The materials go by position, so their order has to match the parts of the mesh. The first is
  // the shop's shared one, the other three belong to this mascot alone.
  mascot.add<tp::MeshRenderer>(figures::character(),
                               std::vector<tp::MaterialPtr>{shop.characterMaterial, eyes, mane, shine});
  mascot.add<tp::Animator>().addState({"Idle", tp::Motion::Hop, 0.6f, 0.12f});
  // The parent is returned, so moving or removing it takes the mascot along.
  return turntable;
}
