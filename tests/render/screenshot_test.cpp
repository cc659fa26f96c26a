/*
 * Small scenes are drawn offscreen, written to a PNG, read back and compared with expected colours
 * at chosen pixels. The camera's worldToScreenPoint says where a world point lands, so the tests
 * check the projection along with the drawing. Unlit materials are used where exact colours
 * matter, and looser comparisons where light shades the surface. Tests that need a GPU skip
 * themselves when no context can be made, and each draws at least one frame before it expects a
 * screenshot to succeed.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "support/temp_dir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using tp::Color;
using tp::Vec3;

// Pixels are held as three bytes each, top row first as the decoder delivers them, while at()
// takes points with y going up.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // (x, y) from the bottom left, as screen points are.
  Color at(float x, float y) const {
    // Points off the picture take the nearest edge pixel. The picture must not be empty, or the
    // upper limit would be -1, below the lower one.
    int ix = std::clamp(static_cast<int>(x), 0, width - 1);
    // Turns the y axis over: in a picture 200 high, y = 3 reads row 196 and y = 196 reads row 3.
    int iy = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    // The cast makes the whole product a size_t, so the offset is not limited to the range of int.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(iy) * width + ix) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
};

Image load(const std::string& path) {
  Image image;
  int channels = 0;
  // The last argument asks for three channels whatever the file holds, which is what the stride of
  // 3 in at() relies on; `channels` only receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  // A file that can't be read gives an image without pixels, which the size checks in the tests
  // catch.
  if (!data) return image;
  image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
  stbi_image_free(data);
  return image;
}

// Gives each test a fresh world and folder, and a scene for judging draw order: something opaque
// with something see-through partly in front.
class Screenshot : public ::testing::Test {
 protected:
  // The screen size is static and outlives the test, so it is put back for tests that count on the
  // default.
  ~Screenshot() override { tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight); }
  // An unlit box (exact colours to compare with) and, in front of its upper part, a
  // see-through white sheet wider than it.
  void addBoxBehindASheet(Color boxColour) {
    tp::SceneObject& box = world.create("Box");
    // Scaled by 2, the box has its front at z = 7 and spans y from -2 to 0. The tests' points on
    // it, such as {0, -1.6, 7}, lie on that front.
    box.setPosition({0, -1, 8});
    box.setLocalScale({2, 2, 2});
    // material() makes the renderer's own copy, and the flag is set on that.
    box.add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(boxColour)).material().unlit = true;
    tp::SceneObject& sheet = world.create("Sheet");
    // At z = 5 the sheet spans y from -0.8 to 0.4 and x from -1.5 to 1.5. Seen from the origin,
    // its lower edge is at a slope of -0.16, so the box at y = -1.5, z = 7 (slope -0.21) shows
    // bare below it.
    sheet.setPosition({0, -0.2f, 5});
    sheet.add<tp::MeshRenderer>(tp::meshes::quad({3, 1.2f}), tp::makeMaterial(Color(1, 1, 1, 0.5f))).material().unlit =
        true;
  }
  // Declared before the world, so it is destroyed after it: the folder is still there while the
  // renderer shuts down.
  testing_support::TempDir dir;
  tp::World world;
};

TEST_F(Screenshot, LitBoxesAndOverlayComeOutInThePicture) {
  // The path is needed even though the test writes its pictures itself: a headless renderer
  // without one makes no GPU context.
  auto& renderer = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .screenshotPath = dir.file("frame.png")});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  // This has to run before the first runFrames, while there is no picture to write.
  EXPECT_FALSE(renderer.writeScreenshot(dir.file("early.png"))) << "nothing drawn yet";

  tp::SceneObject& camObject = world.create("Camera");
  camObject.setTag("MainCamera");
  tp::Camera& camera = camObject.add<tp::Camera>();
  camera.clear = tp::CameraClear::Gradient;
  camera.backgroundColor = Color::hex(0x7f8fc0);
  camera.backgroundTop = Color::hex(0x9aa6d6);
  camObject.setPosition({0, 4, -8});
  camObject.lookAt({0, 0.5f, 0});
  world.create("Sun").add<tp::Light>().object().setEulerAngles({50, -30, 0});
  world.create("Ground").add<tp::MeshRenderer>(tp::meshes::plane({20, 20}), tp::makeMaterial(Color::hex(0xf3ede4)));
  const Color colours[] = {Color(0.95f, 0.3f, 0.3f), Color(0.3f, 0.85f, 0.4f), Color(0.3f, 0.45f, 0.95f)};
  std::vector<tp::SceneObject*> boxes;
  auto mesh = tp::meshes::roundedBox();
  for (int i = 0; i < 3; ++i) {
    tp::SceneObject& box = world.create("Box");
    box.setPosition({-1.8f + 1.8f * static_cast<float>(i), 0.5f, 0});
    box.setEulerAngles({0, 20.0f * static_cast<float>(i), 0});
    box.add<tp::MeshRenderer>(mesh, tp::makeMaterial(colours[i]));
    boxes.push_back(&box);
  }

  const tp::Rect panel{60, 700, 420, 200};
  const tp::Rect title{60, 760, 420, 100};
  const Color ink = Color::hex(0x2a2540);
  for (int frame = 0; frame < 3; ++frame) {
    // Overlay items are added before every frame, the panel first so that the title lies on top of
    // it.
    renderer.overlay().addQuad({.rect = panel, .color = Color::white(), .cornerRadius = 60});
    renderer.overlay().addText({.text = "Twinplay", .rect = title, .size = 80, .color = ink, .bold = true});
    world.runFrames(1);
  }
  EXPECT_GT(renderer.stats().drawCalls, 3);
  // The ground and the three boxes; the overlay is not counted among the renderers.
  EXPECT_EQ(renderer.stats().visibleRenderers, 4);
  ASSERT_TRUE(renderer.writeScreenshot(dir.file("frame.png")));

  Image image = load(dir.file("frame.png"));
  // No size was given in the options, so the default one is expected.
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  // Each colour is packed into one number, red in the high byte, so that the set counts different
  // colours.
  std::set<std::uint32_t> distinct;
  for (std::size_t i = 0; i < image.rgb.size(); i += 3)
    distinct.insert(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]);
  EXPECT_GT(distinct.size(), 500u) << "shading, gradients and soft edges give many colours";

  // Each box shows its own colour where the camera maths puts its centre.
  for (int i = 0; i < 3; ++i) {
    // The result is in pixels from the bottom left, just what Image::at() takes.
    Vec3 p = camera.worldToScreenPoint(boxes[i]->position());
    Color seen = image.at(p.x, p.y);
    float want[3] = {colours[i].r, colours[i].g, colours[i].b};
    float got[3] = {seen.r, seen.g, seen.b};
    // The index of the largest channel: 0 for the first box, 1 for the second, 2 for the third.
    int strongest = static_cast<int>(std::max_element(want, want + 3) - want);
    for (int c = 0; c < 3; ++c) {
      if (c == strongest) continue;
      // Light and shade change the exact values, so only the lead of the box's main channel over
      // the others is checked.
      EXPECT_GT(got[strongest], got[c] + 0.15f) << "box " << i << " channel " << c;
    }
  }

  // The title's ink is there, on the white panel, and the panel's corner is rounded off.
  int inked = 0;
  // Every second pixel both ways gives 210 by 50, or 10500 samples, of which the letters must
  // cover more than 300.
  for (float y = title.y; y < title.y + title.h; y += 2)
    for (float x = title.x; x < title.x + title.w; x += 2) {
      Color c = image.at(x, y);
      // The ink is about (0.16, 0.15, 0.25), so these limits leave room for it but keep out the
      // white panel and most of the soft edges.
      if (c.r < 0.3f && c.g < 0.3f && c.b < 0.35f) ++inked;
    }
  EXPECT_GT(inked, 300);
  // At y = 720 this point is on the panel but below the title, which starts at 760, so no letter
  // can darken it.
  Color inside = image.at(panel.x + panel.w * 0.5f, panel.y + 20);
  EXPECT_GT(inside.r + inside.g + inside.b, 2.9f);
  // The point (62, 898) is about 82 from the corner circle's centre at (120, 840), well beyond the
  // radius of 60.
  Color corner = image.at(panel.x + 2, panel.y + panel.h - 2);
  EXPECT_LT(corner.r + corner.g + corner.b, 2.5f) << "the corner shows what is behind the panel";
}

TEST_F(Screenshot, BackdropBehindTheSceneBlendingOverItOverlayOnTop) {
  auto& renderer = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .width = 120, .height = 200, .screenshotPath = dir.file("order.png")});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::SceneObject& camObject = world.create("Camera");
  tp::Camera& camera = camObject.add<tp::Camera>();
  camera.backgroundColor = Color::black();
  addBoxBehindASheet(Color(0.9f, 0.1f, 0.1f));

  // One pixel wide and two high, with row 0 at the bottom: green below, blue above, and a blend of
  // both halfway up.
  auto gradient = std::make_shared<tp::Texture>(1, 2);
  gradient->setPixel(0, 0, Color(0, 1, 0));
  gradient->setPixel(0, 1, Color(0, 0, 1));
  // Called after the pixels are set and before the texture is first drawn.
  gradient->apply();
  // A point low on the box's front, clear of the sheet, where the white marker is to cover the
  // box.
  Vec3 boxLow = camera.worldToScreenPoint({0, -1.5f, 7});
  for (int frame = 0; frame < 2; ++frame) {
    renderer.backdrop().addQuad({.rect = {0, 0, 120, 200}, .texture = gradient});
    renderer.overlay().addQuad({.rect = {boxLow.x - 4, boxLow.y - 4, 8, 8}, .color = Color::white()});
    // Clipped to its left half.
    renderer.overlay().addQuad({.rect = {70, 150, 40, 30}, .color = Color(1, 1, 0), .clip = {70, 150, 20, 30}});
    world.runFrames(1);
  }
  ASSERT_TRUE(renderer.writeScreenshot(dir.file("order.png")));
  Image image = load(dir.file("order.png"));
  ASSERT_EQ(image.width, 120);

  // Three pixels in from the left edge the scene has nothing, so these points show the backdrop
  // alone.
  Color bottom = image.at(3, 3), top = image.at(3, 196);
  EXPECT_GT(bottom.g, 0.9f) << "the backdrop replaces the camera's black";
  EXPECT_GT(top.b, 0.9f);
  Color middle = image.at(3, 100);
  EXPECT_GT(middle.g, 0.3f);
  EXPECT_GT(middle.b, 0.3f) << "the two pixels blend in between";

  Vec3 boxBare = camera.worldToScreenPoint({0, -1.6f, 7});
  // The marker reaches 4 pixels to either side at nearly this height, so the sample moves 15 to
  // the right to miss it and still hit the box.
  Color bare = image.at(boxBare.x + 15, boxBare.y);
  EXPECT_NEAR(bare.r, 0.9f, 0.03f);
  EXPECT_NEAR(bare.g, 0.1f, 0.03f);
  Vec3 veiled = camera.worldToScreenPoint({0.3f, -0.3f, 5});
  Color behindSheet = image.at(veiled.x, veiled.y);
  // Half of white plus half of the box's red 0.9 gives 0.95; green goes from 0.1 to 0.55 in the
  // same way.
  EXPECT_NEAR(behindSheet.r, 0.95f, 0.04f) << "half white over the box";
  EXPECT_NEAR(behindSheet.g, 0.55f, 0.04f);

  // The quad covers x from 70 to 110 and its clip only 70 to 90. So 80 is yellow, while 100 shows
  // the backdrop, which has no red in it.
  EXPECT_GT(image.at(80, 165).r, 0.95f);
  EXPECT_LT(image.at(100, 165).r, 0.1f) << "nothing is drawn outside the clip";

  Color marker = image.at(boxLow.x, boxLow.y);
  EXPECT_GT(marker.r + marker.g + marker.b, 2.9f) << "the overlay is drawn over the scene";
}

// The sky and the backdrop are drawn after the opaque surfaces, only where none is: the
// picture must be what drawing them first would give.
TEST_F(Screenshot, UnderABackdropTheSkyShowsWhereItIsSeeThroughAndSurfacesStayOnTop) {
  // The fixture's scene is drawn under two backdrops, one that lets the red sky through and one
  // that hides it, and the same four points are compared each time.
  auto& renderer = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .width = 120, .height = 200, .screenshotPath = dir.file("sky.png")});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::SceneObject& camObject = world.create("Camera");
  tp::Camera& camera = camObject.add<tp::Camera>();
  camera.clear = tp::CameraClear::Gradient;
  // Both ends of the gradient are the same red, so the sky has one known colour at any height.
  camera.backgroundColor = camera.backgroundTop = Color(1, 0, 0);
  addBoxBehindASheet(Color(0.1f, 0.1f, 0.9f));
  const Vec3 boxBare = camera.worldToScreenPoint({0, -1.6f, 7});
  const Vec3 sheetOverBox = camera.worldToScreenPoint({0.3f, -0.3f, 5});
  // From the origin this point is at a slope of 0.28 sideways, while the box's front ends at 1/7,
  // about 0.14. The sheet therefore has only the background behind it here.
  const Vec3 sheetOverBackground = camera.worldToScreenPoint({1.4f, -0.3f, 5});

  struct Backdrop {
    const char* name;
    Color color;
    Color background;  // what shows where nothing of the scene is
  };
  // Half green over the red sky gives (0.5, 0.5, 0); full green leaves nothing of the sky.
  const Backdrop backdrops[] = {{"see-through", Color(0, 1, 0, 0.5f), Color(0.5f, 0.5f, 0)},
                                {"hiding", Color(0, 1, 0), Color(0, 1, 0)}};
  for (const Backdrop& b : backdrops) {
    for (int frame = 0; frame < 2; ++frame) {
      // The backdrop is added anew for every frame, like the overlay.
      renderer.backdrop().addQuad({.rect = {0, 0, 120, 200}, .color = b.color});
      world.runFrames(1);
    }
    ASSERT_TRUE(renderer.writeScreenshot(dir.file("sky.png")));
    Image image = load(dir.file("sky.png"));
    ASSERT_EQ(image.width, 120);
    // Takes screen points, so world points are projected beforehand. The tolerance of 0.02 is
    // about 5 steps out of 255, enough for rounding but not for a wrong blend.
    auto expectNear = [&](Vec3 at, Color want, const char* what) {
      Color got = image.at(at.x, at.y);
      EXPECT_NEAR(got.r, want.r, 0.02f) << b.name << ": " << what;
      EXPECT_NEAR(got.g, want.g, 0.02f) << b.name << ": " << what;
      EXPECT_NEAR(got.b, want.b, 0.02f) << b.name << ": " << what;
    };
    expectNear({3, 3, 0}, b.background, "the corner");
    expectNear(boxBare, Color(0.1f, 0.1f, 0.9f), "the box covers the backdrop");
    expectNear(sheetOverBox, Color(0.55f, 0.55f, 0.95f), "the sheet blends over the box");
    const Color g = b.background;
    // Half white over the background: (0.75, 0.75, 0.5) with the see-through backdrop and (0.5, 1,
    // 0.5) with the hiding one.
    expectNear(sheetOverBackground, Color((1 + g.r) / 2, (1 + g.g) / 2, (1 + g.b) / 2),
               "the sheet blends over the backdrop");
  }
}

// The renderer sends a program only what changed since it last drew: each surface must
// still show its own colour and texture, frame after frame, as materials change between
// frames (to new values and back to earlier ones) and textures trade places.
TEST_F(Screenshot, SurfacesShowTheirOwnColourAndTextureAsMaterialsChange) {
  auto& renderer = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .width = 160, .height = 80, .screenshotPath = dir.file("m.png")});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::SceneObject& camObject = world.create("Camera");
  tp::Camera& camera = camObject.add<tp::Camera>();
  camera.backgroundColor = Color::black();
  camObject.setPosition({0, 0, -6});
  // Every pixel has the same colour, so filtering can't change what is seen and pixel(0, 0) stands
  // for the whole texture.
  auto solid = [](Color c) {
    auto t = std::make_shared<tp::Texture>(2, 2);
    t->fill(c);
    return t;
  };
  const auto blue = solid(Color(0, 0, 1)), yellow = solid(Color(1, 1, 0));
  std::vector<tp::Material*> materials;
  std::vector<Vec3> centres;
  for (int i = 0; i < 3; ++i) {
    tp::SceneObject& box = world.create("Box");
    box.setPosition({-2.2f + 2.2f * static_cast<float>(i), 0, 0});
    // This is the renderer's own copy. Its address is kept below so that later looks can edit the
    // material in place.
    tp::Material& m = box.add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(Color::white())).material();
    m.unlit = true;
    materials.push_back(&m);
    centres.push_back(box.position());
  }
  struct Look {
    Color plain;                     // the first box: a colour alone
    tp::TexturePtr second, third;    // the others: white over a texture
  };
  const Look looks[] = {
      {Color(1, 0, 0), blue, yellow},
      {Color(0, 1, 0), yellow, blue},   // a new colour; the textures swap
      {Color(1, 0, 0), yellow, yellow}, // an earlier colour again; one texture twice
      {Color(1, 0, 0), blue, yellow},
  };
  for (const Look& look : looks) {
    materials[0]->color = look.plain;
    materials[1]->mainTexture = look.second;
    materials[2]->mainTexture = look.third;
    // One frame for each look: a colour or texture left over from the look before would show in
    // the picture at once.
    world.runFrames(1);
    ASSERT_TRUE(renderer.writeScreenshot(dir.file("m.png")));
    Image image = load(dir.file("m.png"));
    // A white material leaves the texture's colour unchanged, so that colour is what the second
    // and third boxes must show.
    const Color want[] = {look.plain, look.second->pixel(0, 0), look.third->pixel(0, 0)};
    for (int i = 0; i < 3; ++i) {
      Vec3 p = camera.worldToScreenPoint(centres[static_cast<std::size_t>(i)]);
      Color seen = image.at(p.x, p.y);
      EXPECT_NEAR(seen.r, want[i].r, 0.05f) << "box " << i;
      EXPECT_NEAR(seen.g, want[i].g, 0.05f) << "box " << i;
      EXPECT_NEAR(seen.b, want[i].b, 0.05f) << "box " << i;
    }
  }
}

// Objects sharing a mesh are drawn together, many to a call: more of them than one
// call holds, each in its own colour and place, some of one material and some of their
// own, and a few see-through ones that must keep their back-to-front order.
TEST_F(Screenshot, ManyObjectsOfOneMeshEachShowTheirOwnColour) {
  auto& renderer = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .width = 400, .height = 400, .screenshotPath = dir.file("many.png")});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::SceneObject& camObject = world.create("Camera");
  tp::Camera& camera = camObject.add<tp::Camera>();
  camera.backgroundColor = Color::black();
  camObject.setPosition({0, 0, -30});
  constexpr int kSide = 16;  // 256 boxes: more than one run of instances holds
  auto mesh = tp::meshes::roundedBox();
  auto shared = tp::makeMaterial(Color(0.2f, 0.4f, 0.9f));
  // Set before the boxes ask for copies, so the copies are unlit too.
  shared->unlit = true;
  std::vector<Vec3> centres;
  std::vector<Color> colours;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      tp::SceneObject& box = world.create("Box");
      // Centres run from -9 to 9 in steps of 1.2, and boxes 0.8 wide leave gaps of 0.4, so no box
      // covers another's centre.
      box.setPosition({(static_cast<float>(x) - 7.5f) * 1.2f, (static_cast<float>(y) - 7.5f) * 1.2f, 0});
      box.setLocalScale({0.8f, 0.8f, 0.8f});
      auto& r = box.add<tp::MeshRenderer>(mesh, shared);
      const int i = y * kSide + x;
      Color c = shared->color;
      // Every third box keeps the shared material. The call to material() must stay inside this
      // branch, or those boxes would get copies too.
      if (i % 3 != 0) {
        // Red grows with the column, green with the row, and blue alternates, so a box drawn with
        // another's colour stands out. For x = 5, y = 2 the index is 37 and the colour is about
        // (0.33, 0.13, 0.2).
        c = Color(static_cast<float>(x) / (kSide - 1), static_cast<float>(y) / (kSide - 1), i % 2 ? 0.2f : 0.8f);
        r.material().color = c;
      }
      centres.push_back(box.position());
      colours.push_back(c);
    }
  // Beside them, a half red sheet behind a half green one of the same mesh.
  auto sheetMesh = tp::meshes::quad({4, 4});
  // The camera is at z = -30, so the red sheet at -2 is the farther one and the green sheet at -4
  // the nearer.
  for (float z : {-2.0f, -4.0f}) {
    tp::SceneObject& sheet = world.create("Sheet");
    sheet.setPosition({13, 0, z});
    auto& r = sheet.add<tp::MeshRenderer>(sheetMesh, tp::makeMaterial(Color(z < -3 ? 0 : 1, z < -3 ? 1 : 0, 0, 0.5f)));
    r.material().unlit = true;
  }
  world.runFrames(2);
  // There are 258 objects, so staying below 20 calls is possible only if they are grouped.
  EXPECT_LT(renderer.stats().drawCalls, 20) << "objects of one mesh take a call each";
  ASSERT_TRUE(renderer.writeScreenshot(dir.file("many.png")));
  Image image = load(dir.file("many.png"));
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const Vec3 p = camera.worldToScreenPoint(centres[i]);
    const Color seen = image.at(p.x, p.y);
    EXPECT_NEAR(seen.r, colours[i].r, 0.05f) << "box " << i;
    EXPECT_NEAR(seen.g, colours[i].g, 0.05f) << "box " << i;
    EXPECT_NEAR(seen.b, colours[i].b, 0.05f) << "box " << i;
  }
  // Black, then red at half, then green at half over it.
  const Vec3 sheets = camera.worldToScreenPoint({13, 0, -4});
  // The line of sight through x = 13 at z = -4 meets the red sheet at x = 14, inside its span of
  // 11 to 15, so both sheets are seen here.
  const Color seen = image.at(sheets.x, sheets.y);
  // Red is 0.5 over black and is halved again to 0.25 by the green sheet, which adds 0.5 of green.
  // The other order would give 0.5 red and 0.25 green.
  EXPECT_NEAR(seen.r, 0.25f, 0.06f);
  EXPECT_NEAR(seen.g, 0.5f, 0.06f);
}

// Two worlds draw in turn, each with its own renderer, and an empty scene shows only the camera's
// background, so one pixel tells whose picture it is.
TEST_F(Screenshot, TwoRenderersKeepTheirOwnContexts) {
  auto& first = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .width = 64, .height = 64, .screenshotPath = dir.file("a.png")});
  if (!first.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  world.create("Camera").add<tp::Camera>().backgroundColor = Color(1, 0, 0);
  {
    tp::World other;  // current while it lives
    auto& second = other.addSystem<tp::Renderer>(
        tp::RendererOptions{.headless = true, .width = 64, .height = 64, .screenshotPath = dir.file("b.png")});
    other.create("Camera").add<tp::Camera>().backgroundColor = Color(0, 0, 1);
    // Both draw before either picture is written, so each write must find its own renderer's frame
    // although the other one was used in between.
    other.runFrames(1);
    world.runFrames(1);
    ASSERT_TRUE(second.writeScreenshot(dir.file("b.png")));
    ASSERT_TRUE(first.writeScreenshot(dir.file("a.png")));
  }
  world.runFrames(1);  // still draws after the other renderer's context is gone
  ASSERT_TRUE(first.writeScreenshot(dir.file("a2.png")));
  // The middle of the 64 by 64 picture: red for the first renderer both before and after the
  // second is gone, blue for the second.
  EXPECT_GT(load(dir.file("a.png")).at(32, 32).r, 0.95f);
  EXPECT_GT(load(dir.file("b.png")).at(32, 32).b, 0.95f);
  EXPECT_GT(load(dir.file("a2.png")).at(32, 32).r, 0.95f);
}

// Without a path a headless renderer has no use for a GPU: frames still run, but none are drawn.
TEST_F(Screenshot, HeadlessWithoutAPathDrawsNothing) {
  // Must be in place before writeScreenshot is called, so that the message about the missing frame
  // is caught.
  tp::LogCapture log;
  auto& renderer = world.addSystem<tp::Renderer>(tp::RendererOptions{.headless = true});
  world.create("Camera").add<tp::Camera>();
  world.runFrames(2);
  EXPECT_FALSE(renderer.hasGpu());
  EXPECT_EQ(renderer.stats().framesDrawn, 0);
  // The refusal is reported three ways: a false result, a log message, and no file left behind.
  EXPECT_FALSE(renderer.writeScreenshot(dir.file("none.png")));
  EXPECT_TRUE(log.contains("no frame has been drawn"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.png")));
}

}  // namespace
