/*
 * Manages a renderer's material slots, with own_ marking those that hold a private copy. Setting a
 * shared material clears the slot's mark; material() puts a copy into an unmarked slot and marks
 * it. Both lengthen the list for a slot past its end, which can leave null materials in between.
 */
#include "platform/render/mesh_renderer.h"

namespace tp {

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr material) : mesh(std::move(m)) {
  setSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(MeshPtr m, std::vector<MaterialPtr> materials) : mesh(std::move(m)) {
  setSharedMaterials(std::move(materials));
}

// own_ is left out on purpose of sharing: even the original's private copies count as shared here,
// so material() on the clone copies them first.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : BehaviourOf<MeshRenderer>(other),
      mesh(other.mesh),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      materials_(other.materials_) {}

void MeshRenderer::setSharedMaterial(MaterialPtr material) { setSharedMaterial(0, std::move(material)); }

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  own_.clear();
}

void MeshRenderer::setSharedMaterial(std::size_t slot, MaterialPtr material) {
  if (slot >= materials_.size()) materials_.resize(slot + 1);
  materials_[slot] = std::move(material);
  // own_ may be shorter than materials_; a slot past its end already counts as shared.
  if (slot < own_.size()) own_[slot] = false;
}

Material& MeshRenderer::material(std::size_t slot) {
  if (slot >= materials_.size()) materials_.resize(slot + 1);
  if (slot >= own_.size()) own_.resize(slot + 1, false);
  if (!own_[slot]) {
    materials_[slot] = materials_[slot] ? std::make_shared<Material>(*materials_[slot]) : std::make_shared<Material>();
    own_[slot] = true;
  }
  return *materials_[slot];
}

// The pointers don't own anything: each is good while some MaterialPtr still holds its material.
std::vector<Material*> MeshRenderer::materials() {
  std::vector<Material*> out;
  for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(&material(i));
  return out;
}

const Material* MeshRenderer::materialFor(std::size_t subMeshIndex) const {
  if (materials_.empty()) return nullptr;
  // With two materials, sub-mesh 5 gets slot 1.
  return materials_[subMeshIndex < materials_.size() ? subMeshIndex : materials_.size() - 1].get();
}

Bounds MeshRenderer::bounds() const {
  Mat4 toWorld = object().localToWorld();
  if (!mesh) return {toWorld.transformPoint({}), {}};
  return mesh->bounds().transformed(toWorld);
}

}  // namespace tp
