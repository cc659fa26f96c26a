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

// One object's values, laid out as the shaders' `Instance` (std140).
struct InstanceValues {
  Mat4 model;
  // The normal matrix's columns; their w hold the material's specular strength, unlit
  // flag and the shadow's strength on it.
  Vec4 normal[3];
  Color color;
  Vec4 emission;
};
static_assert(sizeof(InstanceValues) == 144, "the shaders' std140 layout of Instance");

class InstanceBlock {
 public:
  // As many as the shaders' block holds: 16 KB, the least uniform block every GPU offers.
  static constexpr int kCapacity = 112;
  static constexpr GLuint kBinding = 0;
  // The block's declaration for a vertex shader.
  static std::string shaderSource();

  InstanceBlock();
  ~InstanceBlock();
  InstanceBlock(const InstanceBlock&) = delete;
  InstanceBlock& operator=(const InstanceBlock&) = delete;

  // Empties the list for the next pass.
  void clear();
  // Starts a run of at most kCapacity instances at an offset the GPU can bind; add()
  // fills it. Returns the run's start.
  std::size_t startRun();
  void add(const InstanceValues& values);
  // Sends every run's values in one upload.
  void upload();
  // Binds the run that starts at `start` for the next draws.
  void bind(std::size_t start) const;

 private:
  std::vector<float> values_;
  std::size_t alignFloats_ = 4;  // the binding's offset alignment
  GLuint buffer_ = 0;
};

}  // namespace tp
