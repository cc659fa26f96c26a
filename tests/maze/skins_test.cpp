/*
 * Drives the maze generator's skin shop through its public calls and checks what each call leaves
 * behind. The fixture builds a whole scene for each test over an in-memory preference store, with
 * a player ball cloned from a template. A test sets the state it needs in that store, where POINTS
 * is the balance, SKIN the current choice and SKIN plus a number the ownership flag, then buys,
 * changes skin or toggles the panel. The results are read from the store, the panel entries, the
 * ball and the audio system's play count.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "maze_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/trail.h"
#include "platform/ui/ui_text.h"

namespace {

class Skins : public ::testing::Test {
 protected:
  // The order matters: the in-memory store is installed before the stored settings are
  // initialised, and the ball template is completed before the player is cloned from it.
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    Core::InitStoredSettings();
    audio_ = &world_.addSystem<tp::AudioSystem>(tp::AudioSettings{.openDevice = false});
    scene_ = maze_test::buildMazeScene(world_);
    // The generator is disabled, and the tests call its methods directly.
    g().setEnabled(false);
    tp::SceneObject& cam = world_.create("Camera");
    cam.add<tp::AudioSource>();
    g().MC = &cam.add<tp::Camera>();
    // The clip's name is the key that timesPlayed("buy") counts by.
    g().soundBuy = std::make_shared<const tp::AudioClip>("buy", std::vector<std::int16_t>(441, 900));
    g().skinsUserPoints = &world_.create("Points").add<tp::UiText>();
    g().panelSkins = &world_.create("SkinsPanel");
    g().panelSkins->setActive(false);
    g().MainMenuPanel = &world_.create("Menu");
    // Entries 0 to 14 cover the highest index used below. The child names must match the ones
    // passed to shown().
    for (int n = 0; n < 15; ++n) {
      tp::SceneObject& entry = world_.create("Skin" + std::to_string(n), g().panelSkins);
      for (const char* child : {"selected", "locked", "buy", "use"}) world_.create(child, &entry);
      g().allSkins.push_back(&entry);
      scene_.input->allSpecialSkins.push_back(tp::makeMaterial(tp::Color(0.05f * n, 0.5f, 0.5f)));
    }
    scene_.ballTemplate->add<tp::Trail>();
    // The renderer belongs to the template's first child, which is where ballMaterial() looks for
    // it on the clone.
    scene_.ballTemplate->child(0)->add<tp::MeshRenderer>(tp::meshes::sphere(), tp::makeMaterial(tp::Color::white()));
    g().player = &world_.instantiate(*scene_.ballTemplate, {1, -0.35f, 1}, tp::Quat::identity());
  }
  mapGenerator& g() { return *scene_.generator; }
  int points() { return tp::prefs().getInt("POINTS"); }
  // Reads the child's own flag, so the answer holds even while the panel above it is inactive.
  bool shown(int entry, const char* child) { return g().allSkins[static_cast<std::size_t>(entry)]->findChild(child)->activeSelf(); }
  tp::MaterialPtr ballMaterial() { return g().player->child(0)->get<tp::MeshRenderer>()->sharedMaterial(); }
  tp::Color trailColour() { return g().player->get<tp::Trail>()->startColor; }

  // Declared before scene_, so it is destroyed after it; audio_ and scene_ refer to things set up
  // in this world.
  tp::World world_;
  tp::AudioSystem* audio_ = nullptr;
  maze_test::MazeScene scene_;
};

// The price is inclusive: 299 points buy nothing, and exactly 300 buy the skin and leave 0.
TEST_F(Skins, BuyingNeedsThePriceAndLeavesTheSkinUnselected) {
  tp::prefs().setInt("POINTS", 299);
  g().BuySkinLvl1(4);
  EXPECT_EQ(points(), 299);
  // Looks for the key itself, so even a stored 0 would fail here.
  EXPECT_FALSE(tp::prefs().hasKey("SKIN4"));
  EXPECT_EQ(audio_->timesPlayed("buy"), 0);
  tp::prefs().setInt("POINTS", 300);
  g().BuySkinLvl1(4);
  EXPECT_EQ(points(), 0);
  EXPECT_EQ(tp::prefs().getInt("SKIN4"), 1);
  EXPECT_EQ(tp::prefs().getInt("SKIN"), 0);
  EXPECT_EQ(audio_->timesPlayed("buy"), 1);
  EXPECT_EQ(g().skinsUserPoints->text, "0");
  // Of the four children, an owned but unselected entry shows only "use".
  EXPECT_TRUE(shown(4, "use"));
  EXPECT_FALSE(shown(4, "locked"));
  EXPECT_FALSE(shown(4, "buy"));
  EXPECT_FALSE(shown(4, "selected"));
}

// Skin 13 costs 1500 through ChangeSkin, yet BuySkinLvl1 takes 300 for it: the operation sets the
// price, not the index.
TEST_F(Skins, EachBuyingOperationChargesItsOwnTierWhateverTheIndex) {
  struct Case {
    void (mapGenerator::*buy)(int);
    int price;
  };
  const Case cases[] = {{&mapGenerator::BuySkinLvl1, 300},
                        {&mapGenerator::BuySkinLvl2, 600},
                        {&mapGenerator::BuySkinLvl3, 1000},
                        {&mapGenerator::BuySkinLvl4, 1500}};
  for (const Case& c : cases) {
    // The balance is reset on each pass so the difference is one price, as in 5000 - 600 = 4400.
    tp::prefs().setInt("POINTS", 5000);
    (g().*c.buy)(13);
    EXPECT_EQ(points(), 5000 - c.price);
  }
  // Buying an owned skin charges again.
  EXPECT_EQ(tp::prefs().getInt("SKIN13"), 1);
}

TEST_F(Skins, ChangeSkinBuysALockedSkinAtTheTierOfItsNumber) {
  struct Case {
    int index, price;
  };
  // Both ends of each price tier: 1 to 5, 6 to 8, 9 to 11 and 12 to 14.
  for (Case c : {Case{1, 300}, Case{5, 300}, Case{6, 600}, Case{8, 600}, Case{9, 1000}, Case{11, 1000},
                 Case{12, 1500}, Case{14, 1500}}) {
    tp::prefs().setInt("POINTS", 2000);
    // One call does one thing: on a locked skin it buys and stops, and SKIN stays 0.
    g().ChangeSkin(c.index);
    EXPECT_EQ(points(), 2000 - c.price) << "skin " << c.index;
    EXPECT_EQ(tp::prefs().getInt("SKIN" + std::to_string(c.index)), 1);
    EXPECT_EQ(tp::prefs().getInt("SKIN"), 0) << "buying does not select";
  }
}

TEST_F(Skins, SelectingAnOwnedSkinDressesTheBall) {
  tp::prefs().setInt("SKIN3", 1);  // bought in either game
  g().ChangeSkin(3);
  EXPECT_EQ(tp::prefs().getInt("SKIN"), 3);
  EXPECT_EQ(ballMaterial(), scene_.input->allSpecialSkins[3]);
  EXPECT_EQ(trailColour(), Core::GetSkinColor(3));
  EXPECT_TRUE(shown(3, "selected"));
  EXPECT_FALSE(shown(3, "use"));
  // The entry that loses the selection goes back to "use", while one never bought keeps its lock
  // and its buy button.
  EXPECT_TRUE(shown(0, "use"));
  EXPECT_FALSE(shown(0, "selected"));
  EXPECT_TRUE(shown(7, "locked"));
  EXPECT_TRUE(shown(7, "buy"));
  EXPECT_FALSE(shown(7, "use"));

  g().ChangeSkin(0);
  EXPECT_EQ(ballMaterial(), scene_.input->allSpecialSkins[0]);
  EXPECT_EQ(trailColour(), Core::GetSkinColor(99));  // skin 0 has no row of its own
}

TEST_F(Skins, ASelectedSkinWithoutAMaterialLeavesTheBallAsItIs) {
  // Leaves materials 0 to 4, so index 9 is past the end. The choice is still stored, and only the
  // change of material is skipped.
  scene_.input->allSpecialSkins.resize(5);
  const tp::MaterialPtr before = ballMaterial();
  tp::prefs().setInt("SKIN9", 1);
  g().ChangeSkin(9);
  EXPECT_EQ(tp::prefs().getInt("SKIN"), 9);
  EXPECT_EQ(ballMaterial(), before);
}

TEST_F(Skins, ThePanelTogglesAndTheMenuStays) {
  tp::prefs().setInt("POINTS", 777);
  // The panel starts hidden, so the first call opens it and the calls alternate from there.
  for (bool open : {true, false, true, false}) {
    g().ShowOrHidePanelSkins();
    EXPECT_EQ(g().panelSkins->activeSelf(), open);
    EXPECT_TRUE(g().MainMenuPanel->activeSelf());
  }
  // The panel call itself brings the points text and the entries up to date; nothing was bought or
  // selected in this test.
  EXPECT_EQ(g().skinsUserPoints->text, "777");
  EXPECT_TRUE(shown(0, "selected"));
}

}  // namespace
