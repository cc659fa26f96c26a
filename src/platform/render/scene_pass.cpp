/*
 * Draws the 3-D scene with instanced GL calls, in two stages that share the light, the two depth
 * maps and some scratch lists. The first stage, prepare, stores the light and brings the shadow
 * and height maps up to date when their fingerprint has changed. The second, drawCamera, culls the
 * items, sorts them into opaque and blended draws and lights them with those maps, so it has to
 * come after prepare in a frame. In both, draws are gathered into runs, fillInstances cuts the
 * runs into batches and uploads their instance data, and each batch becomes one draw call. Trails
 * and particles are built as vertices on the CPU and streamed through one shared pair of buffers.
 */
#include "platform/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/camera.h"
#include "platform/render/hash_mix.h"
#include "platform/render/instance_block.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/screen.h"
#include "platform/render/shader_sources.h"
#include "platform/render/trail.h"

namespace tp {
namespace {

// How far from the camera shadows are cast: beyond it the map would grow too coarse.
constexpr float kShadowDistance = 45.0f;
constexpr int kHeightMapSize = 256;
// World distance over which higher things darken the ambient light around them.
constexpr float kOcclusionRadius = 0.45f;
// Stands in where a renderer has no material for a sub-mesh. Draws keep its address, so it has to
// outlive them.
const Material kDefaultMaterial{Color::hex(0xf2eef8)};

// Applied to an inverse model matrix, this gives the matrix that keeps normals perpendicular to
// their surface under uneven scaling.
Mat4 transposed(const Mat4& m) {
  Mat4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.at(r, c) = m.at(c, r);
  return t;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// The constructor describes this layout to GL by offset, as locations 0 to 3 in field order; a
// changed field needs its attribute pointer changed too. The four vertices of a sprite differ in
// nothing but `corner`, whose parts are -1 or 1.
struct ParticleVertex {
  Vec3 center;
  Vec2 corner;
  Color color;
  float size;
};

// Locations 0 to 2 in the constructor, in field order. `side` is -1 on one edge of the ribbon and
// 1 on the other.
struct TrailVertex {
  Vec3 position;
  Color color;
  float side;
};

}  // namespace

// Owns nothing: it points into the view's items, the mesh cache and the materials, so a list of
// draws is good just as long as those stay where they are.
struct ScenePass::Draw {
  const RenderItem* item;
  const GpuMesh* mesh;
  SubMesh range;
  const Material* material;
  float depth;              // along the camera's forward
  std::uint32_t normal = 0;  // the item's normal matrix in normals_
};

namespace {

// A run's draws share the mesh range and face culling (surfaces the texture and its
// tiling too); they are looked for by the range.
std::uint64_t rangeKey(const ScenePass::Draw& d) {
  // The key mixes the mesh's address, not its content, and leaves out the index count and the
  // culling. Equal keys therefore just propose a match, which the same...Run functions confirm.
  HashMix h;
  h.add(&d.mesh, sizeof d.mesh);
  h.add(&d.range.firstIndex, sizeof d.range.firstIndex);
  return h.value();
}

bool sameCasterRun(const ScenePass::Draw& a, const ScenePass::Draw& b) {
  return a.mesh == b.mesh && a.range.firstIndex == b.range.firstIndex && a.range.indexCount == b.range.indexCount &&
         a.material->doubleSided == b.material->doubleSided;
}

// Colour, emission, specular, unlit and shadow strength may differ within a run, since they travel
// with each instance. The texture and its tiling are set once per draw call and so must agree;
// without a texture the tiling is not used and is not compared.
bool sameSurfaceRun(const ScenePass::Draw& a, const ScenePass::Draw& b) {
  const Material& x = *a.material;
  const Material& y = *b.material;
  if (!sameCasterRun(a, b) || x.mainTexture != y.mainTexture) return false;
  return !x.mainTexture || (x.textureScale.x == y.textureScale.x && x.textureScale.y == y.textureScale.y &&
                            x.textureOffset.x == y.textureOffset.x && x.textureOffset.y == y.textureOffset.y);
}

// GL takes the start as a byte offset into the bound index buffer: with 4-byte indices, firstIndex
// 36 becomes byte 144. The mesh's vertex array and the batch's instances must be bound before.
void drawInstances(const SubMesh& range, int count) {
  gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * 4), count);
}

}  // namespace

// Needs a current GL context. If a program fails to build, it returns before any buffer or vertex
// array is made, leaving their ids 0 and ready() false.
ScenePass::ScenePass(GpuCache& cache, bool es, int shadowMapSize, float occlusion)
    : cache_(cache), occlusion_(occlusion) {
  // Shadows and occlusion are switched by defines ahead of the source, so turning either on or off
  // takes a new ScenePass.
  const std::string plain = std::string(shadowMapSize > 0 ? "#define SHADOWS\n" : "") +
                            (occlusion > 0 ? "#define OCCLUSION\n" : "") + shaders::kLitFragment;
  const std::string textured = "#define TEXTURED\n" + plain;
  const std::string litVertex = InstanceBlock::surfaceSource() + shaders::kLitVertex;
  const std::string depthVertex = InstanceBlock::casterSource() + shaders::kDepthVertex;
  // The chain stops at the first program that fails, so error_ tells of that one and the later
  // ones are not built.
  ready_ = litPlain_.build(litVertex.c_str(), plain.c_str(), es, &error_) &&
           litTextured_.build(litVertex.c_str(), textured.c_str(), es, &error_) &&
           depth_.build(depthVertex.c_str(), shaders::kDepthFragment, es, &error_) &&
           heightProgram_.build(depthVertex.c_str(), shaders::kHeightFragment, es, &error_) &&
           particles_.build(shaders::kParticleVertex, shaders::kParticleFragment, es, &error_) &&
           trails_.build(shaders::kTrailVertex, shaders::kTrailFragment, es, &error_) &&
           sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, es, &error_);
  if (!ready_) return;
  // These four take their model matrices from an instance block; the particle, trail and sky
  // programs do not.
  for (ShaderProgram* program : {&litPlain_, &litTextured_, &depth_, &heightProgram_})
    program->bindBlock("Instances", InstanceBlock::kBinding);
  // The element sizes must match what the `values` functions given to fillInstances return,
  // because add() receives just an address.
  surfaceInstances_ = std::make_unique<InstanceBlock>(sizeof(SurfaceInstance));
  casterInstances_ = std::make_unique<InstanceBlock>(sizeof(Mat4));
  shadow_ = DepthMap::shadow(shadowMapSize);
  if (occlusion_ > 0) heights_ = DepthMap::heights(kHeightMapSize);

  gl::GenBuffers(1, &dynamicVertices_);
  gl::GenBuffers(1, &dynamicIndices_);
  // Trails and particles share the buffers but not the attribute layout.
  gl::GenVertexArrays(1, &dynamicVao_);
  // A vertex array records the element buffer bound while it is current, so it has to be bound
  // before the buffers. The draw functions rely on this: they bind the vertex array and then
  // upload indices without binding the index buffer again.
  gl::BindVertexArray(dynamicVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices_);
  auto ts = static_cast<GLsizei>(sizeof(TrailVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ts, reinterpret_cast<void*>(offsetof(TrailVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ts, reinterpret_cast<void*>(offsetof(TrailVertex, color)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, ts, reinterpret_cast<void*>(offsetof(TrailVertex, side)));
  gl::GenVertexArrays(1, &skyVao_);
  gl::GenVertexArrays(1, &particleVao_);
  gl::BindVertexArray(particleVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices_);
  auto ps = static_cast<GLsizei>(sizeof(ParticleVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, center)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, size)));
  // Unbound so that a later element buffer binding elsewhere does not end up in the particles'
  // vertex array.
  gl::BindVertexArray(0);
}

// The GL context must still be current. Ids are 0 when the constructor gave up early, and those
// are skipped.
ScenePass::~ScenePass() {
  GLuint buffers[] = {dynamicVertices_, dynamicIndices_};
  for (GLuint b : buffers)
    if (b) gl::DeleteBuffers(1, &b);
  GLuint arrays[] = {dynamicVao_, particleVao_, skyVao_};
  for (GLuint a : arrays)
    if (a) gl::DeleteVertexArrays(1, &a);
}

// Needs at least one camera, which prepare checks first. The light's colours and intensity are
// left out, as they change the shading but not the depths in the maps.
std::uint64_t ScenePass::fingerprint(const SceneView& view, const LightSetup& light) {
  HashMix h;
  h.add(&light.direction, sizeof light.direction);
  h.add(&light.shadowStrength, sizeof light.shadowStrength);
  Mat4 camera = view.cameras.front()->viewProjection();
  h.add(camera.m, sizeof camera.m);
  for (const RenderItem& item : view.items) {
    if (!item.visible || !item.renderer->castShadows) continue;
    const std::uint64_t key = casterKey(item);
    h.add(&key, sizeof key);
  }
  return h.value();
}

void ScenePass::prepare(const SceneView& view, const LightSetup& light) {
  light_ = light;
  if (view.cameras.empty()) {
    // With no camera there is nothing to fit the maps to. Clearing the key makes the next frame
    // that has a camera draw them afresh.
    shadow_.drawn = heights_.drawn = false;
    mapsKey_ = 0;
    return;
  }
  // A still scene keeps last frame's maps.
  std::uint64_t key = fingerprint(view, light);
  if (key == mapsKey_) return;
  mapsKey_ = key;
  // The split comes before the maps because updateMap reads its still key and both of its lists.
  casters_.split(view, keepStillCasters_, split_);
  // A map that is not updated below stays marked as not drawn, and drawCamera then shades without
  // it.
  shadow_.drawn = heights_.drawn = false;
  if (shadow_.usable() && light.shadowStrength > 0) updateMap(view, shadow_, Quat::lookRotation(light.direction));
  // The height map looks straight down, where the world's up is parallel to the view and cannot
  // orient it, so +z is given instead.
  if (heights_.usable()) updateMap(view, heights_, Quat::lookRotation({0, -1, 0}, {0, 0, 1}));
}

// True says that something casts a shadow, not that the box has any size: if the items and the
// camera's slice do not overlap sideways, `lo` can lie beyond `hi`. updateMap also heeds the
// result of fit().
bool ScenePass::coverage(const SceneView& view, const Mat4& mapView, Vec3& lo, Vec3& hi) {
  // The part of the world, in the map's view, that can show a shadow: what is drawn,
  // within the shadow distance of the first camera.
  lo = {1e30f, 1e30f, 1e30f};
  // The box starts inside out, so the first point sets both ends.
  hi = {-1e30f, -1e30f, -1e30f};
  auto grow = [&](Vec3 p) {
    p = mapView.transformPoint(p);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  };
  bool anyCaster = false;
  for (const RenderItem& item : view.items) {
    if (!item.visible) continue;
    anyCaster = anyCaster || item.renderer->castShadows;
    Vec3 a = item.bounds.min(), b = item.bounds.max();
    // The bits of i pick the corner: 5 is binary 101 and gives b.x, a.y, b.z. The map's view is
    // rotated against the world, so the min and max corners alone would not bound the box.
    for (int i = 0; i < 8; ++i) grow({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
  }
  if (!anyCaster) return false;
  const Camera& cam = *view.cameras.front();
  // With near 0.1 and far 100 the slice ends at 45, with far 20 at 20. A near plane at 50 moves
  // the end to 51, so the slice keeps some depth.
  float sliceFar = std::min(cam.farClip, std::max(cam.nearClip + 1, kShadowDistance));
  Mat4 sliceToWorld = (Mat4::perspective(cam.fieldOfView, cam.aspect(), cam.nearClip, sliceFar) * cam.view()).inverse();
  Vec2 flo{1e30f, 1e30f}, fhi{-1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
    Vec3 p = mapView.transformPoint(sliceToWorld.transformPoint(corner));
    flo = {std::min(flo.x, p.x), std::min(flo.y, p.y)};
    fhi = {std::max(fhi.x, p.x), std::max(fhi.y, p.y)};
  }
  const float pad = 0.5f;
  // Sideways the box is the overlap of items and slice: items from -60 to 60 and a slice from -20
  // to 30 give -20.5 to 30.5. In depth it keeps the full range of the items, because a caster
  // outside the slice, nearer the light, can still shadow something inside it.
  lo = {std::max(lo.x, flo.x) - pad, std::max(lo.y, flo.y) - pad, lo.z - pad};
  hi = {std::min(hi.x, fhi.x) + pad, std::min(hi.y, fhi.y) + pad, hi.z + pad};
  return true;
}

void ScenePass::updateMap(const SceneView& view, DepthMap& map, Quat orientation) {
  // A pure rotation: where the map lies and how much it spans is left to fit().
  const Mat4 mapView = Mat4::rotation(orientation).inverse();
  Vec3 lo, hi;
  if (!coverage(view, mapView, lo, hi) || !map.fit(lo, hi, mapView)) return;
  // The still layer depends on the still casters and on the map's fit. A camera move that alters
  // the fit therefore redraws it even if no caster changed.
  HashMix layer;
  layer.add(&split_.stillKey, sizeof split_.stillKey);
  layer.add(map.viewProj().m, sizeof map.viewProj().m);
  // What moved last frame is wiped out with the still layer's content.
  TexelRect restore = map.lastMoving;
  if (layer.value() != map.stillKey) {
    map.stillKey = layer.value();
    map.beginStill();
    drawCasters(split_.still, map);
    restore = map.whole();
  }
  // The union of the areas that the moving casters cover, in the map's texels; it stays empty when
  // nothing moves.
  TexelRect moving;
  for (const RenderItem* item : split_.moving) moving = moving.joined(map.footprint(item->bounds.min(), item->bounds.max()));
  map.drawn = true;
  // Nothing moves now or did last frame, over the same still layer: the map is as it was.
  if (restore.empty() && moving.empty()) return;
  // The area takes in where casters were as well as where they are. Without the old part, a caster
  // that moved on would leave its shadow behind.
  map.beginMoving(restore.joined(moving));
  drawCasters(split_.moving, map);
  map.lastMoving = moving;
  map.finish();
}

// The caller selects the target first, with beginStill or beginMoving. This overwrites draws_,
// runs_ and batches_, which hold one list at a time.
void ScenePass::drawCasters(const std::vector<const RenderItem*>& casters, const DepthMap& map) {
  if (casters.empty()) return;
  draws_.clear();
  for (const RenderItem* item : casters) {
    const MeshRenderer& r = *item->renderer;
    // Its address is kept over further lookups in this loop, so the cache must not move its meshes
    // when it adds one.
    const GpuMesh& mesh = cache_.mesh(r.mesh);
    for (std::size_t s = 0; s < r.mesh->subMeshCount(); ++s) {
      const Material* m = r.materialFor(s);
      // The cut applies to blended materials alone: at alpha 0.5 one still casts a full shadow, at
      // 0.49 none.
      if (m && m->blended() && m->color.a < 0.5f) continue;  // fading things cast no shadow
      draws_.push_back({item, &mesh, r.mesh->subMesh(s), m ? m : &kDefaultMaterial, 0});
    }
  }
  // A depth map comes out the same in any order.
  runs_.gather(
      draws_.size(), false, [&](std::size_t i) { return rangeKey(draws_[i]); },
      [&](std::size_t a, std::size_t b) { return sameCasterRun(draws_[a], draws_[b]); });
  fillInstances(draws_, *casterInstances_, [](const Draw& d) { return d.item->model; });

  // Set outright, since the last camera or its `behind` callback may have left other state.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  if (!map.isHeights()) {
    // Moves the stored depth away from the light, so that lit surfaces do not shadow themselves
    // through rounding. The height map keeps its depths unshifted.
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1.5f, 3.0f);
  }
  // Back faces are left out (as seen from the light or from above): half the work, and
  // closed shapes still block the light with their near side.
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  bool culling = true;
  ShaderProgram& program = map.isHeights() ? heightProgram_ : depth_;
  program.use();
  program.set("u_lightViewProj", map.viewProj());
  const GpuMesh* lastMesh = nullptr;
  for (const Batch& b : batches_) {
    const Draw& d = *b.draw;
    if (d.mesh != lastMesh) {
      gl::BindVertexArray(d.mesh->vao);
      lastMesh = d.mesh;
    }
    // Equality means that GL's state is the opposite of what is wanted: a double-sided material
    // while culling is on, or a single-sided one while it is off.
    if (d.material->doubleSided == culling) {
      culling = !d.material->doubleSided;
      culling ? gl::Enable(GL_CULL_FACE) : gl::Disable(GL_CULL_FACE);
    }
    // The shader's instance index starts at 0 in each call, so the block is bound from the batch's
    // first instance.
    casterInstances_->bind(b.start);
    drawInstances(d.range, b.count);
    ++drawCalls_;
  }
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
}

// Relies on runs_ having been gathered from these same `draws`. The batches point into `draws`, so
// it must not change until they are drawn.
template <typename Values>
void ScenePass::fillInstances(const std::vector<Draw>& draws, InstanceBlock& block, Values values) {
  batches_.clear();
  block.clear();
  const std::vector<std::uint32_t>& order = runs_.order();
  // One call can reach no more instances than the block's capacity, so longer runs are cut: with a
  // capacity of 100, a run of 250 becomes batches of 100, 100 and 50.
  const std::size_t capacity = block.capacity();
  for (const DrawRuns::Run& run : runs_.runs())
    for (std::size_t k = 0; k < run.count; k += capacity) {
      const std::size_t count = std::min(capacity, run.count - k);
      batches_.push_back({&draws[order[run.first + k]], block.startRun(), static_cast<int>(count)});
      for (std::size_t n = 0; n < count; ++n) {
        const auto v = values(draws[order[run.first + k + n]]);
        block.add(&v);
      }
    }
  // One upload serves all batches, and it has to precede the first draw call.
  block.upload();
}

// Meant for a drawn height map, whose extent is known. If 256 texels span 32 units, a texel is
// 0.125 wide, the 0.9 wide darkening covers 7.2 of them and the level is about 2.85. The lower
// bound of 1 avoids a negative level on coarse maps; the upper one stops at the single-texel
// level, 8 for 256.
float ScenePass::occlusionLod() const {
  const float texel = std::max(heights_.extent().x, heights_.extent().y) / static_cast<float>(heights_.size());
  const float lod = std::log2(std::max(1.0f, 2 * kOcclusionRadius / texel));
  return std::min(lod, std::log2(static_cast<float>(heights_.size())));
}

MapReach ScenePass::shadowReach() const {
  // An empty reach when no shadow shows. Otherwise it is in the map's clip space, which is 2 wide,
  // so a texel is 2 / size: for a 2048 map, 5 texels are about 0.005.
  if (!shadow_.drawn || light_.shadowStrength <= 0) return {};
  // Four filtered lookups three quarters of a texel apart, each 2 x 2 texels, from a
  // point a texel and a half off the surface: with a texel to spare, 5 texels.
  return {true, shadow_.viewProj(), 5 * 2.0f / static_cast<float>(shadow_.size())};
}

MapReach ScenePass::occlusionReach() const {
  if (!heights_.drawn || occlusion_ <= 0) return {};
  // A filtered lookup in mipmap level k reads two of its texels, 2^k map texels each;
  // with the point's small lift off the surface and a texel to spare.
  const float texels = std::exp2(std::ceil(occlusionLod()) + 1) + 2;
  // Level 2.85 rounds up to 3, so the reach is 2^4 + 2 = 18 texels, or about 0.14 of clip space
  // for a 256 map.
  return {true, heights_.viewProj(), texels * 2.0f / static_cast<float>(heights_.size())};
}

// The order is fixed by depth and blending: opaque surfaces fill the depth buffer, `behind` draws
// where they left it open, and the blended surfaces, trails and particles are then tested against
// it.
void ScenePass::drawCamera(const SceneView& view, const Camera& camera, float now, const ScreenRect* clip,
                           const std::function<void()>& behind) {
  Vec3 camPos = camera.object().position();
  Vec3 forward = camera.object().forward();
  Frustum volume = camera.frustum();
  const Mat4 viewProj = camera.viewProjection();
  std::vector<Draw> opaque, blended;
  normals_.clear();
  for (const RenderItem& item : view.items) {
    if (!item.visible || !volume.intersects(item.bounds)) continue;
    if (clip && !screenRectOf(item.bounds.min(), item.bounds.max(), viewProj, Screen::width(), Screen::height())
                     .intersects(*clip))
      continue;
    const MeshRenderer& r = *item.renderer;
    const GpuMesh& mesh = cache_.mesh(r.mesh);
    float depth = dot(item.bounds.center - camPos, forward);
    // The index that this item's normal matrix will get. It is stored after the loop, once for all
    // sub-meshes, and just if one of them is drawn, which saves the inverse for the others.
    const auto normal = static_cast<std::uint32_t>(normals_.size());
    bool drawn = false;
    for (std::size_t s = 0; s < r.mesh->subMeshCount(); ++s) {
      SubMesh range = r.mesh->subMesh(s);
      if (range.indexCount == 0) continue;
      const Material* m = r.materialFor(s);
      if (!m) m = &kDefaultMaterial;
      // Fully transparent and without emission, it would add nothing; with emission it is still
      // drawn.
      if (m->color.a <= 0.0f && m->emission == Color::black()) continue;
      (m->blended() ? blended : opaque).push_back({&item, &mesh, range, m, depth, normal});
      drawn = true;
    }
    if (drawn) normals_.push_back(transposed(item.model.inverse()));
  }
  std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.depth < b.depth; });
  // Sub-meshes of one item have equal depth. The stable sort keeps them in their own order, so
  // that they do not swap from frame to frame.
  std::stable_sort(blended.begin(), blended.end(), [](const Draw& a, const Draw& b) { return a.depth > b.depth; });

  for (ShaderProgram* program : {&litPlain_, &litTextured_}) setCameraUniforms(*program, camera);
  // Units 1 and 2 match the sampler values in setCameraUniforms. Unit 0 is made active again
  // because drawSurfaces binds material textures without choosing a unit.
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, shadow_.texture());
  gl::ActiveTexture(GL_TEXTURE2);
  gl::BindTexture(GL_TEXTURE_2D, heights_.texture());
  gl::ActiveTexture(GL_TEXTURE0);

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  // Opaque surfaces come out the same in any order: grouped into runs, they are drawn
  // about front to back still.
  drawSurfaces(opaque, false);
  if (behind) behind();
  // Set again because `behind` may have changed it; drawSky, for one, turns blending off.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_BLEND);
  // Alpha has its own source factor so that a covered target stays opaque: 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where the colour's factor would give 0.75.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things are hidden by opaque ones but leave no depth, which would cut off what is drawn
  // after them.
  gl::DepthMask(GL_FALSE);
  drawSurfaces(blended, true);
  drawTrails(view, camera, now);
  drawParticles(view, camera);
  // Depth writes must be back on, or a later clear would leave the depth buffer untouched.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
}

void ScenePass::setCameraUniforms(ShaderProgram& program, const Camera& camera) {
  program.use();
  program.set("u_viewProj", camera.viewProjection());
  program.set("u_lightViewProj", shadow_.viewProj());
  program.set("u_aoViewProj", heights_.viewProj());
  program.set("u_lightDir", light_.direction.normalized());
  program.set("u_lightColor", rgb(light_.color));
  program.set("u_lightIntensity", light_.intensity);
  program.set("u_sky", rgb(light_.sky));
  program.set("u_ground", rgb(light_.ground));
  program.set("u_cameraPos", camera.object().position());
  program.set("u_mainTex", 0);
  program.set("u_shadowMap", 1);
  program.set("u_aoMap", 2);
  // Without a usable map the size may not be divided by, so the texel is 0.
  program.set("u_shadowTexel", shadow_.usable() ? 1.0f / static_cast<float>(shadow_.size()) : 0.0f);
  // Sampling a texel and a half off the surface keeps lit faces from shadowing themselves.
  float shadowTexelWorld =
      shadow_.usable() ? std::max(shadow_.extent().x, shadow_.extent().y) / static_cast<float>(shadow_.size()) : 0;
  // Uses the wider axis of the fit: 40 units over 2048 texels are about 0.02 per texel, an offset
  // of about 0.03.
  program.set("u_shadowNormalOffset", 1.5f * shadowTexelWorld);
  // A strength of 0 cancels the occlusion while no height map is drawn. The level is then not
  // computed either, as it depends on the map's fit.
  program.set("u_aoStrength", heights_.drawn ? occlusion_ : 0.0f);
  program.set("u_aoDepthRange", heights_.depthRange());
  if (heights_.drawn) program.set("u_aoLod", occlusionLod());
}

void ScenePass::drawSurfaces(const std::vector<Draw>& draws, bool keepOrder) {
  if (draws.empty()) return;
  runs_.gather(
      draws.size(), keepOrder, [&](std::size_t i) { return rangeKey(draws[i]); },
      [&](std::size_t a, std::size_t b) { return sameSurfaceRun(draws[a], draws[b]); });
  fillInstances(draws, *surfaceInstances_, [&](const Draw& d) {
    const Material& m = *d.material;
    const Mat4& n = normals_[d.normal];
    const bool shadowed = shadow_.drawn && d.item->renderer->receiveShadows && !m.unlit;
    SurfaceInstance v;
    v.model = d.item->model;
    // The normal matrix needs three of each four floats; the spare fourths carry specular, the
    // unlit flag and the shadow strength. This lets draws that differ in these share one call.
    v.normal[0] = {n.m[0], n.m[1], n.m[2], m.specular};
    v.normal[1] = {n.m[4], n.m[5], n.m[6], m.unlit ? 1.0f : 0.0f};
    v.normal[2] = {n.m[8], n.m[9], n.m[10], shadowed ? light_.shadowStrength : 0.0f};
    v.color = m.color;
    v.emission = {m.emission.r, m.emission.g, m.emission.b, 0};
    return v;
  });

  ShaderProgram* program = nullptr;
  const GpuMesh* lastMesh = nullptr;
  // What the context holds, so that runs sharing it change nothing (-1: not known yet).
  int culling = -1;
  // No texture has this name, so the first textured batch binds its own. The trackers start anew
  // in each call because other code changes the state in between.
  GLuint boundTexture = ~GLuint{0};
  for (const Batch& b : batches_) {
    const Draw& d = *b.draw;
    const Material& m = *d.material;
    const bool textured = static_cast<bool>(m.mainTexture);
    ShaderProgram& wanted = textured ? litTextured_ : litPlain_;
    if (&wanted != program) {
      program = &wanted;
      program->use();
    }
    if (d.mesh != lastMesh) {
      gl::BindVertexArray(d.mesh->vao);
      lastMesh = d.mesh;
    }
    if (textured) {
      GLuint texture = cache_.texture(m.mainTexture);
      if (texture != boundTexture) {
        gl::BindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
      }
      // Set even when the texture stays bound, since two runs can share a texture and differ in
      // tiling.
      program->set("u_uvTransform", m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    }
    if (culling != (m.doubleSided ? 0 : 1)) {
      culling = m.doubleSided ? 0 : 1;
      if (culling) {
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
      } else {
        gl::Disable(GL_CULL_FACE);
      }
    }
    surfaceInstances_->bind(b.start);
    drawInstances(d.range, b.count);
    ++drawCalls_;
  }
  // Trails and particles follow with no culling of their own, and the winding of a ribbon depends
  // on how it runs across the view.
  gl::Disable(GL_CULL_FACE);
}

void ScenePass::drawSky(const Sky& sky) {
  sky_.use();
  sky_.set("u_bottom", sky.bottom);
  sky_.set("u_top", sky.top);
  sky_.set("u_height", static_cast<float>(Screen::height()));
  gl::Enable(GL_DEPTH_TEST);  // alone it keeps the sky behind the surfaces
  // At the far plane the sky's depth equals that of a cleared buffer, so the test has to let equal
  // values pass.
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(skyVao_);
  // One triangle covers the screen; its corners come from the vertex index, so the bound vertex
  // array holds no attributes.
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  gl::DepthMask(GL_TRUE);
}

// Turns each trail into a ribbon that faces the camera, with two vertices per sample, and draws
// them together in one call.
void ScenePass::drawTrails(const SceneView& view, const Camera& camera, float now) {
  std::vector<TrailVertex> vertices;
  std::vector<std::uint32_t> indices;
  Vec3 eye = camera.object().position();
  struct Sample {
    Vec3 position;
    float age;
  };
  std::vector<Sample> samples;
  for (const Trail* t : view.trails) {
    samples.clear();
    for (const Trail::Point& p : t->points()) samples.push_back({p.position, now - p.born});
    // Ties the ribbon to the object's present position, at age 0. A head that nearly coincides
    // with the last point is dropped, as it would leave no direction between the two.
    if (t->emitting) {
      Vec3 head = t->object().position();
      if (samples.empty() || distance(samples.back().position, head) > 1e-4f) samples.push_back({head, 0});
    }
    if (samples.size() < 2) continue;
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // The direction runs from the previous sample to the next; at either end the sample itself
      // replaces the missing neighbour.
      Vec3 before = samples[i > 0 ? i - 1 : i].position;
      Vec3 after = samples[i + 1 < samples.size() ? i + 1 : i].position;
      Vec3 along = after - before;
      // Perpendicular to both the trail and the line to the eye, so the ribbon shows its full
      // width. Each edge lies half the width from the middle.
      Vec3 side = cross(along, eye - samples[i].position).normalized() * (t->widthAt(samples[i].age) * 0.5f);
      Color c = t->colorAt(samples[i].age);
      vertices.push_back({samples[i].position - side, c, -1});
      vertices.push_back({samples[i].position + side, c, 1});
    }
    for (std::uint32_t i = 0; i + 1 < samples.size(); ++i) {
      // Each pair of neighbouring samples makes two triangles: with base 0 and i = 1, a is 2 and
      // they are 2, 3, 5 and 2, 5, 4.
      std::uint32_t a = base + 2 * i;
      indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
  if (indices.empty()) return;
  trails_.use();
  trails_.set("u_viewProj", camera.viewProjection());
  gl::BindVertexArray(dynamicVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TrailVertex)), vertices.data(),
                 GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STREAM_DRAW);
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
}

void ScenePass::drawParticles(const SceneView& view, const Camera& camera) {
  struct Sprite {
    const ParticleBurst::Particle* particle;
    float depth;
    bool shaded;
  };
  // Sprites of all bursts go into one list, so that overlapping bursts are sorted against each
  // other.
  std::vector<Sprite> sprites;
  Mat4 viewMatrix = camera.view();
  for (const ParticleBurst* b : view.bursts)
    for (const ParticleBurst::Particle& p : b->particles())
      sprites.push_back({&p, viewMatrix.transformPoint(p.position).z, b->shaded});
  if (sprites.empty()) return;
  std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
  particles_.use();
  particles_.set("u_view", viewMatrix);
  particles_.set("u_proj", camera.projection());
  particles_.set("u_lightDirView", viewMatrix.transformDirection(light_.direction).normalized());
  gl::BindVertexArray(particleVao_);
  // Shaded and flat sprites draw in two runs, each back to front.
  for (bool shaded : {true, false}) {
    std::vector<ParticleVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const Sprite& s : sprites) {
      if (s.shaded != shaded) continue;
      const ParticleBurst::Particle& p = *s.particle;
      // The share of its life that has passed, from 0 to 1. A lifetime of 0 counts as over instead
      // of being divided by.
      float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      // Shrinks slowly at first: 90% of the size at half its life, 20% at the end.
      float size = p.size * (1 - t * t * t * 0.8f);
      // Full alpha until 65% of its life, then a straight fade: at t = 0.825 half is left, at 1
      // none.
      Color c = p.color.withAlpha(p.color.a * (1 - std::clamp((t - 0.65f) / 0.35f, 0.0f, 1.0f)));
      auto base = static_cast<std::uint32_t>(vertices.size());
      for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
        vertices.push_back({p.position, corner, c, size});
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices.empty()) continue;
    particles_.set("u_shaded", shaded ? 1.0f : 0.0f);
    gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
    // Replaces the whole store. The first run's draw has been issued by then and keeps the data it
    // was given.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                   GL_STREAM_DRAW);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
}

}  // namespace tp
