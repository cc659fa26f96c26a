#include "scenes/screen_awake_in_play.h"

#include <vector>

#include "platform/engine/ref.h"
#include "platform/render/screen_awake.h"

namespace {

// The app services' panels that come over either game, by the names they are made with:
// each canvas, then its panel.
constexpr const char* kServicePanels[][2] = {
    {"ShopCanvas", "CharacterShop"}, {"RatingCanvas", "RateUs"}, {"RewardedVideoCanvas", "RewardedVideo"}};

class ScreenAwakeInPlay : public tp::BehaviourOf<ScreenAwakeInPlay> {
 public:
  std::function<bool()> inPlay;

  // Found once: the canvases are always shown, their panels only now and then.
  void start() override {
    for (const auto& [canvas, panel] : kServicePanels)
      if (tp::SceneObject* c = tp::World::current().find(canvas))
        if (tp::SceneObject* p = c->findChild(panel)) servicePanels_.emplace_back(p);
  }
  void afterFrameTick() override { tp::ScreenAwake::setWanted(inPlay && inPlay() && !servicePanelShown()); }
  void becameInactive() override { tp::ScreenAwake::setWanted(false); }
  void destroyed() override { tp::ScreenAwake::setWanted(false); }

 private:
  bool servicePanelShown() const {
    for (const tp::Ref<tp::SceneObject>& p : servicePanels_)
      if (p && p->activeInHierarchy()) return true;
    return false;
  }
  std::vector<tp::Ref<tp::SceneObject>> servicePanels_;
};

}  // namespace

void keepScreenOnWhile(tp::World& world, std::function<bool()> inPlay) {
  world.create("ScreenAwake").add<ScreenAwakeInPlay>().inPlay = std::move(inPlay);
}
