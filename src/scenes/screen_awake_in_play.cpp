#include "scenes/screen_awake_in_play.h"

#include "platform/render/screen_awake.h"

namespace {

// The app services' panels that come over either game, by the names they are made with.
bool servicePanelShown() {
  for (const char* name : {"CharacterShop", "RateUs", "RewardedVideo"}) {
    const tp::SceneObject* o = tp::World::current().find(name);
    if (o && o->activeInHierarchy()) return true;
  }
  return false;
}

class ScreenAwakeInPlay : public tp::BehaviourOf<ScreenAwakeInPlay> {
 public:
  std::function<bool()> inPlay;

  void afterFrameTick() override { tp::ScreenAwake::setWanted(inPlay && inPlay() && !servicePanelShown()); }
  void becameInactive() override { tp::ScreenAwake::setWanted(false); }
  void destroyed() override { tp::ScreenAwake::setWanted(false); }
};

}  // namespace

void keepScreenOnWhile(tp::World& world, std::function<bool()> inPlay) {
  world.create("ScreenAwake").add<ScreenAwakeInPlay>().inPlay = std::move(inPlay);
}
