#pragma once
// A linked GLSL program. Sources are written in GLSL ES 3.00 without a version line;
// the line for the context (ES 3.00 or GL 3.30 core) is put in front when compiling.
#include <string>
#include <unordered_map>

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

  void set(const char* name, float v) { gl::Uniform1f(location(name), v); }
  void set(const char* name, int v) { gl::Uniform1i(location(name), v); }
  void set(const char* name, Vec2 v) { gl::Uniform2f(location(name), v.x, v.y); }
  void set(const char* name, Vec3 v) { gl::Uniform3f(location(name), v.x, v.y, v.z); }
  void set(const char* name, Color c) { gl::Uniform4f(location(name), c.r, c.g, c.b, c.a); }
  void set(const char* name, const Mat4& m) { gl::UniformMatrix4fv(location(name), 1, GL_FALSE, m.m); }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace tp
