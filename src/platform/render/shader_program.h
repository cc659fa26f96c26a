#pragma once
// A linked GLSL program. Sources are written in GLSL ES 3.00 without a version line;
// the line for the context (ES 3.00 or GL 3.30 core) is put in front when compiling.
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/gl_api.h"

namespace tp {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False (and the compiler's message in `error`) if a stage fails.
  bool build(const char* vertex, const char* fragment, bool es, std::string* error);
  void use() const { gl::UseProgram(program_); }
  GLint location(const char* name);
  // Reads the program's uniform block `name` (if it has one) from buffer binding `binding`.
  void bindBlock(const char* name, GLuint binding);

  // A program keeps its uniforms' values, so a value it already holds is not sent again:
  // in a browser every GL call crosses into JavaScript and is checked there.
  void set(const char* name, float v) {
    if (Uniform* u = changed(name, 'f', &v, 1)) gl::Uniform1f(u->location, v);
  }
  void set(const char* name, int v) {
    if (Uniform* u = changed(name, 'i', &v, 1)) gl::Uniform1i(u->location, v);
  }
  void set(const char* name, Vec2 v) {
    const float f[] = {v.x, v.y};
    if (Uniform* u = changed(name, 'f', f, 2)) gl::Uniform2f(u->location, v.x, v.y);
  }
  void set(const char* name, Vec3 v) {
    const float f[] = {v.x, v.y, v.z};
    if (Uniform* u = changed(name, 'f', f, 3)) gl::Uniform3f(u->location, v.x, v.y, v.z);
  }
  void set(const char* name, Color c) {
    const float f[] = {c.r, c.g, c.b, c.a};
    if (Uniform* u = changed(name, 'f', f, 4)) gl::Uniform4f(u->location, c.r, c.g, c.b, c.a);
  }
  void set(const char* name, float x, float y, float z, float w) {
    const float f[] = {x, y, z, w};
    if (Uniform* u = changed(name, 'f', f, 4)) gl::Uniform4f(u->location, x, y, z, w);
  }
  void set(const char* name, const Mat4& m) {
    if (Uniform* u = changed(name, 'm', m.m, 16)) gl::UniformMatrix4fv(u->location, 1, GL_FALSE, m.m);
  }

 private:
  struct Uniform {
    std::string name;
    GLint location = -1;
    char kind = 0;  // what was last sent ('f' floats, 'i' an integer, 'm' a matrix); 0: nothing
    int count = 0;
    std::array<float, 16> value{};
  };
  Uniform& uniform(const char* name);
  // The uniform if `values` differ from what it holds (and now holds them), else null; null
  // too for a name the program does not use.
  template <typename T>
  Uniform* changed(const char* name, char kind, const T* values, int count);

  GLuint program_ = 0;
  std::vector<Uniform> uniforms_;
  // Where each text a name was asked with sits in uniforms_: callers pass literals, the
  // same pointer every frame, so this finds most at once (the text then confirms it).
  std::unordered_map<const char*, std::size_t> asked_;
};

template <typename T>
ShaderProgram::Uniform* ShaderProgram::changed(const char* name, char kind, const T* values, int count) {
  static_assert(sizeof(T) == sizeof(float));
  Uniform& u = uniform(name);
  if (u.location < 0) return nullptr;
  const auto bytes = static_cast<std::size_t>(count) * sizeof(float);
  if (u.kind == kind && u.count == count && std::memcmp(u.value.data(), values, bytes) == 0) return nullptr;
  u.kind = kind;
  u.count = count;
  std::memcpy(u.value.data(), values, bytes);
  return &u;
}

}  // namespace tp
