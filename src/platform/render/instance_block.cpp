#include "platform/render/instance_block.h"

#include <algorithm>
#include <cstring>

namespace tp {
namespace {
constexpr std::size_t kInstanceFloats = sizeof(InstanceValues) / sizeof(float);
constexpr std::size_t kBlockBytes = InstanceBlock::kCapacity * sizeof(InstanceValues);
}  // namespace

std::string InstanceBlock::shaderSource() {
  return R"(
struct Instance {
  mat4 model;
  vec4 normal[3];
  vec4 color;
  vec4 emission;
};
layout(std140) uniform Instances { Instance u_instances[)" +
         std::to_string(kCapacity) + "]; };\n";
}

InstanceBlock::InstanceBlock() {
  gl::GenBuffers(1, &buffer_);
  GLint alignment = 0;
  gl::GetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  alignFloats_ = std::max<std::size_t>(4, static_cast<std::size_t>(alignment) / sizeof(float));
}

InstanceBlock::~InstanceBlock() {
  if (buffer_) gl::DeleteBuffers(1, &buffer_);
}

void InstanceBlock::clear() { values_.clear(); }

std::size_t InstanceBlock::startRun() {
  const std::size_t start = (values_.size() + alignFloats_ - 1) / alignFloats_ * alignFloats_;
  values_.resize(start);
  return start;
}

void InstanceBlock::add(const InstanceValues& values) {
  const std::size_t at = values_.size();
  values_.resize(at + kInstanceFloats);
  std::memcpy(values_.data() + at, &values, sizeof values);
}

void InstanceBlock::upload() {
  // A binding covers the whole block, so the last run needs a block's worth after its start.
  const std::size_t used = values_.size();
  values_.resize(startRun() + kBlockBytes / sizeof(float));
  gl::BindBuffer(GL_UNIFORM_BUFFER, buffer_);
  gl::BufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(values_.size() * sizeof(float)), values_.data(),
                 GL_STREAM_DRAW);
  values_.resize(used);
}

void InstanceBlock::bind(std::size_t start) const {
  gl::BindBufferRange(GL_UNIFORM_BUFFER, kBinding, buffer_, static_cast<GLintptr>(start * sizeof(float)),
                      static_cast<GLsizeiptr>(kBlockBytes));
}

}  // namespace tp
