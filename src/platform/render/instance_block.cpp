#include "platform/render/instance_block.h"

#include <algorithm>
#include <cstring>

namespace tp {

std::string InstanceBlock::surfaceSource() {
  return R"(
struct Instance {
  mat4 model;
  vec4 normal[3];
  vec4 color;
  vec4 emission;
};
layout(std140) uniform Instances { Instance u_instances[)" +
         std::to_string(kBlockBytes / sizeof(SurfaceInstance)) + "]; };\n";
}

std::string InstanceBlock::casterSource() {
  return "layout(std140) uniform Instances { mat4 u_models[" + std::to_string(kBlockBytes / sizeof(Mat4)) + "]; };\n";
}

InstanceBlock::InstanceBlock(std::size_t instanceBytes) : instanceBytes_(instanceBytes) {
  gl::GenBuffers(1, &buffer_);
  GLint alignment = 0;
  gl::GetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  alignment_ = std::max<std::size_t>(alignment_, static_cast<std::size_t>(alignment));
}

InstanceBlock::~InstanceBlock() {
  if (buffer_) gl::DeleteBuffers(1, &buffer_);
}

void InstanceBlock::clear() { bytes_.clear(); }

std::size_t InstanceBlock::startRun() {
  const std::size_t start = (bytes_.size() + alignment_ - 1) / alignment_ * alignment_;
  bytes_.resize(start);
  return start;
}

void InstanceBlock::add(const void* values) {
  const std::size_t at = bytes_.size();
  bytes_.resize(at + instanceBytes_);
  std::memcpy(bytes_.data() + at, values, instanceBytes_);
}

void InstanceBlock::upload() {
  // A binding covers a whole block, so the buffer reaches a block past the last run's
  // start; only what the runs hold is sent (new storage: no wait for draws still
  // reading the old).
  gl::BindBuffer(GL_UNIFORM_BUFFER, buffer_);
  gl::BufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes_.size() + kBlockBytes), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes_.size()), bytes_.data());
}

void InstanceBlock::bind(std::size_t start) const {
  gl::BindBufferRange(GL_UNIFORM_BUFFER, kBinding, buffer_, static_cast<GLintptr>(start),
                      static_cast<GLsizeiptr>(capacity() * instanceBytes_));
}

}  // namespace tp
