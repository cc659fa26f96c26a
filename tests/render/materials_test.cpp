/*
 * These tests pin down who owns a material when several renderers draw with one. A renderer starts
 * out holding the shared pointer it was given, and its first non-const request through material()
 * or materials() swaps that slot for a private copy. Edits through the copy must reach neither the
 * shared original nor other renderers, clones included. Checks on sharing therefore come before
 * the calls that end it.
 */
#include <gtest/gtest.h>

#include "assets/figure_meshes.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"

namespace {

using tp::Color;

TEST(Materials, PrivateCopyLeavesTheSharedMaterialAlone) {
  tp::World world;
  auto shared = tp::makeMaterial(Color::hex(0x336699));
  auto mesh = tp::meshes::sphere();
  tp::MeshRenderer& a = world.create("A").add<tp::MeshRenderer>(mesh, shared);
  tp::MeshRenderer& b = world.create("B").add<tp::MeshRenderer>(mesh, shared);

  // The first call makes the copy, so the reference held here is compared by address with what
  // later calls return.
  tp::Material& own = a.material();
  own.color = Color(1, 0, 0);
  EXPECT_EQ(&a.material(), &own) << "later calls return the same copy";
  EXPECT_EQ(shared->color, Color::hex(0x336699));
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_NE(a.sharedMaterial(), shared);
  EXPECT_EQ(a.materialFor(0)->color, Color(1, 0, 0));

  // Setting a shared material again ends the private copy.
  a.setSharedMaterial(shared);
  EXPECT_EQ(a.sharedMaterial(), shared);
  // This check has to follow the one on sharedMaterial(), because asking for material() splits the
  // renderer off from the shared one again.
  EXPECT_NE(&a.material(), shared.get());
}

TEST(Materials, ClonesShareUntilTheyAskForTheirOwn) {
  tp::World world;
  tp::SceneObject& templ = world.create("Block");
  templ.setActive(false);
  auto design = tp::makeMaterial(Color::hex(0xf7a8c4));
  templ.add<tp::MeshRenderer>(tp::meshes::roundedBox(), design);

  tp::SceneObject& one = world.instantiate(templ);
  tp::SceneObject& two = world.instantiate(templ);
  auto* r1 = one.get<tp::MeshRenderer>();
  auto* r2 = two.get<tp::MeshRenderer>();
  ASSERT_TRUE(r1 && r2);
  EXPECT_EQ(r1->sharedMaterial(), design);
  EXPECT_EQ(r1->mesh, templ.get<tp::MeshRenderer>()->mesh);

  // From here on only the first clone has a copy; the second clone and the template must still
  // point at the design itself.
  r1->material().color = Color(0.3f, 0.7f, 0.25f);
  EXPECT_EQ(r2->sharedMaterial(), design);
  EXPECT_EQ(design->color, Color::hex(0xf7a8c4));
  EXPECT_EQ(templ.get<tp::MeshRenderer>()->sharedMaterial(), design);
  EXPECT_FALSE(r1->wasVisible());
}

TEST(Materials, EverySlotGetsItsOwnCopy) {
  tp::World world;
  std::vector<tp::MaterialPtr> slots = {tp::makeMaterial(Color(1, 1, 0)), tp::makeMaterial(Color(1, 0, 1)),
                                        tp::makeMaterial(Color(0, 1, 0))};
  tp::MeshRenderer& r = world.create("Flower").add<tp::MeshRenderer>(figures::flower(), slots);
  // Only slot 1 is split off, so slot 0 must still hold the very pointer passed in.
  r.material(1).color = Color(0.2f, 0.4f, 1);
  EXPECT_EQ(slots[1]->color, Color(1, 0, 1));
  EXPECT_EQ(r.sharedMaterials()[0], slots[0]);
  EXPECT_EQ(r.materialFor(1)->color, Color(0.2f, 0.4f, 1));
  // Sub-meshes past the last slot take the last material.
  EXPECT_EQ(r.materialFor(7), slots[2].get());

  // Unlike material(1), this call makes copies for the whole list, so the look at slot 2 through
  // materialFor(7) has to come first.
  std::vector<tp::Material*> all = r.materials();
  ASSERT_EQ(all.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(all[i], slots[i].get());

  // An empty slot asked for its material gets a new one.
  tp::MeshRenderer& bare = world.create("Bare").add<tp::MeshRenderer>();
  // Asking for index 2 on a renderer with no materials grows its list to three slots.
  EXPECT_EQ(bare.material(2).color, Color::white());
  EXPECT_EQ(bare.materialCount(), 3u);
}

TEST(Materials, BlendedWhenSeeThrough) {
  tp::Material m(Color(1, 1, 1, 1));
  EXPECT_FALSE(m.blended());
  m.color.a = 0.5f;
  EXPECT_TRUE(m.blended());
  // Alpha goes back to 1 so that the flag alone has to make the material blended.
  m.color.a = 1;
  m.transparent = true;
  EXPECT_TRUE(m.blended());
}

}  // namespace
