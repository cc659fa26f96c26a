#pragma once
// The per-object values of many draws in one uniform buffer, which the surface and depth
// programs read by gl_InstanceID: one instanced call then draws a run of objects that
// share a mesh, where each object took a draw call and its uniforms before. In a browser
// every GL call crosses into JavaScript and is checked there, so a tower of many blocks
// costs a phone far less this way.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/gl_api.h"

namespace tp {

// One surface's values, laid out as the lit programs' `Instance` (std140).
struct SurfaceInstance {
  Mat4 model;
  // The normal matrix's columns; their w hold the material's specular strength, unlit
  // flag and the shadow's strength on it.
  Vec4 normal[3];
  Color color;
  Vec4 emission;
};
static_assert(sizeof(SurfaceInstance) == 144, "the shaders' std140 layout of Instance");

class InstanceBlock {
 public:
  // 16 KB: the largest uniform block every GPU offers.
  static constexpr std::size_t kBlockBytes = 16384;
  static constexpr GLuint kBinding = 0;
  // The block's declaration for the vertex stage: `Instance u_instances[]` of surfaces, or
  // `mat4 u_models[]` of shadow casters (all a depth map needs).
  static std::string surfaceSource();
  static std::string casterSource();

  // For instances of `instanceBytes` each (SurfaceInstance or Mat4).
  explicit InstanceBlock(std::size_t instanceBytes);
  ~InstanceBlock();
  InstanceBlock(const InstanceBlock&) = delete;
  InstanceBlock& operator=(const InstanceBlock&) = delete;

  // How many instances one binding holds.
  std::size_t capacity() const { return kBlockBytes / instanceBytes_; }
  // Empties the list for the next pass.
  void clear();
  // Starts a run of at most capacity() instances at an offset the GPU can bind; add()
  // fills it. Returns the run's start.
  std::size_t startRun();
  void add(const void* values);
  // Sends every run's values in one upload.
  void upload();
  // Binds the run that starts at `start` for the next draws.
  void bind(std::size_t start) const;

 private:
  std::size_t instanceBytes_;
  std::vector<unsigned char> bytes_;
  std::size_t alignment_ = 16;  // of a binding's offset
  GLuint buffer_ = 0;
};

}  // namespace tp
