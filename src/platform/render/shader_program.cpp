/*
 * Compiles and links a GLSL program, then caches its uniforms by name so that repeated lookups
 * need no driver query. build() has to succeed before locations are asked for, and it empties the
 * cache because locations belong to one linked program. location() and the header's setters share
 * that cache through uniform().
 */
#include "platform/render/shader_program.h"

#include <vector>

namespace tp {
namespace {

// What the driver says of a shader or a program that failed: the two are read alike,
// each through its own pair of calls.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getIv, PFNGLGETSHADERINFOLOGPROC getLog) {
  GLint length = 0;
  getIv(object, GL_INFO_LOG_LENGTH, &length);
  // The extra zeroed byte keeps the text terminated even when the driver reports a length of 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  getLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint compile(GLenum stage, const char* source, bool es, std::string* error) {
  const char* header = es ? "#version 300 es\n" : "#version 330 core\n";
  // GL joins the parts in order, which puts the version line first, where GLSL requires it.
  const char* parts[] = {header, source};
  GLuint s = gl::CreateShader(stage);
  gl::ShaderSource(s, 2, parts, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  if (error)
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
             infoLog(s, gl::GetShaderiv, gl::GetShaderInfoLog);
  gl::DeleteShader(s);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::build(const char* vertex, const char* fragment, bool es, std::string* error) {
  uniforms_.clear();  // a new program holds none of the old one's values
  asked_.clear();
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, es, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, es, error);
  if (!fs) {
    gl::DeleteShader(vs);
    return false;
  }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vs);
  gl::AttachShader(program_, fs);
  gl::LinkProgram(program_);
  // Attached shaders are only marked for deletion here; they go when the program does.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  if (error) *error = "link: " + infoLog(program_, gl::GetProgramiv, gl::GetProgramInfoLog);
  gl::DeleteProgram(program_);
  program_ = 0;
  return false;
}

GLint ShaderProgram::location(const char* name) { return uniform(name).location; }

void ShaderProgram::bindBlock(const char* name, GLuint binding) {
  const GLuint index = gl::GetUniformBlockIndex(program_, name);
  if (index != GL_INVALID_INDEX) gl::UniformBlockBinding(program_, index, binding);
}

// By the pointer first (no string made, no text hashed), then along the names.
ShaderProgram::Uniform& ShaderProgram::uniform(const char* name) {
  if (auto it = asked_.find(name); it != asked_.end() && uniforms_[it->second].name == name)
    return uniforms_[it->second];
  std::size_t i = 0;
  while (i < uniforms_.size() && uniforms_[i].name != name) ++i;
  // When no name matched, i equals the old size, which is the index the entry appended below gets.
  asked_[name] = i;
  if (i < uniforms_.size()) return uniforms_[i];
  Uniform& u = uniforms_.emplace_back();
  u.name = name;
  // A name the program lacks gets -1, cached too, so the driver isn't asked again. The returned
  // reference holds only until a new name grows uniforms_.
  u.location = gl::GetUniformLocation(program_, name);
  return u;
}

}  // namespace tp
