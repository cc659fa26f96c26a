#pragma once
// Shows a mesh on its object with one material per sub-mesh. The materials are shared
// (with clones and other renderers) until material() asks for a private copy.
//
// wasVisible() tells whether the renderer was inside the view volume of an active
// camera when the last frame was drawn; it works the same with or without a window.
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tp {

class MeshRenderer : public BehaviourOf<MeshRenderer> {
 public:
  using RegistryKind = MeshRenderer;  // the drawing finds it without a search
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material);
  MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials);
  // A clone shares the mesh and the materials; it has no private copy of its own yet
  // and has not been drawn.
  MeshRenderer(const MeshRenderer& other);

  MeshPtr mesh;
  bool castShadows = true;
  bool receiveShadows = true;

  // The material of the first slot, and all slots. Sub-meshes past the last slot use
  // the last material.
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void setSharedMaterial(MaterialPtr material);
  void setSharedMaterials(std::vector<MaterialPtr> materials);
  void setSharedMaterial(std::size_t slot, MaterialPtr material);

  // This renderer's own copy of the material in `slot`, made on the first call (later
  // calls return the same copy until a shared material is set into that slot). An
  // empty slot gets a new white material.
  Material& material(std::size_t slot = 0);
  // Own copies of every slot.
  std::vector<Material*> materials();
  std::size_t materialCount() const { return materials_.size(); }
  // The material sub-mesh `index` is drawn with (null: none set).
  const Material* materialFor(std::size_t subMeshIndex) const;

  bool wasVisible() const { return visible_; }
  // The mesh's bounds in world space (a point at the object's position without a mesh).
  Bounds bounds() const;

  void becameInactive() override { visible_ = false; }

 private:
  friend struct SceneView;
  std::vector<MaterialPtr> materials_;
  // Which slots hold this renderer's private copy; slots past its end hold none (a
  // clone starts with none and allocates nothing for it).
  std::vector<bool> own_;
  bool visible_ = false;
};

}  // namespace tp
