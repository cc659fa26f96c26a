// A run that can't keep its progress says so on every screen, and why.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_text.h"
#include "scenes/app_options.h"
#include "scenes/platform_stack.h"
#include "scenes/scenes.h"
#include "services/own_games.h"

namespace {

// Null stands for a missing canvas, a missing text and a hidden one alike, so the test can treat
// all three as "no notice".
const tp::UiText* unsavedText(tp::World& world) {
  tp::SceneObject* canvas = world.find("UnsavedCanvas");
  tp::SceneObject* text = canvas ? canvas->findChild("Unsaved/Text") : nullptr;
  return text && text->activeInHierarchy() ? text->get<tp::UiText>() : nullptr;
}

TEST(UnsavedNotice, EveryScreenSaysProgressIsNotSavedAndWhyOnlyWhenItIsNot) {
  for (const char* game : {"maze", "tower"}) {
    // An empty reason means that progress is saved, and then no notice may show.
    for (const std::string why : {"the disk is full", ""}) {
      SCOPED_TRACE(std::string(game) + " / " + (why.empty() ? "saved" : why));
      // A new in-memory store for each combination keeps one pass's progress out of the next.
      tp::installPrefs(tp::PrefStore::openInMemory());
      AppOptions options;
      options.game = game;
      options.headless = true;
      tp::World world;
      addPlatformSystems(world, PlatformOptions{});
      registerScenes(world, options, why);
      // Both scenes load into the same world, so the notice has to be there after a scene change
      // too.
      for (const char* scene : {kSplashScene, kGameplayScene}) {
        SCOPED_TRACE(scene);
        world.loadSceneNow(scene);
        world.frame();
        const tp::UiText* text = unsavedText(world);
        if (why.empty()) {
          EXPECT_EQ(text, nullptr);
          continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find("Progress is not being saved"), std::string::npos) << text->text;
        EXPECT_NE(text->text.find(why), std::string::npos) << text->text;
        EXPECT_FALSE(text->raycastTarget) << "the notice must not take touches meant for the game";
      }
      // The opener is set through a static call and would outlast this pass's world, so it is
      // emptied before the world goes.
      OwnGames::setOpener({});
    }
  }
}

}  // namespace
