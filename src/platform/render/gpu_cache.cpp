#include "platform/render/gpu_cache.h"

#include <cstddef>

namespace tp {

GpuCache::~GpuCache() {
  for (auto& [id, m] : meshes_) release(m);
  for (auto& [ptr, t] : textures_) gl::DeleteTextures(1, &t.id);
}

void GpuCache::release(GpuMesh& m) {
  if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
  if (m.vertexBuffer) gl::DeleteBuffers(1, &m.vertexBuffer);
  if (m.indexBuffer) gl::DeleteBuffers(1, &m.indexBuffer);
  m = {};
}

// The returned reference survives later insertions, since unordered_map doesn't move its elements,
// but not a collect() that erases the entry.
const GpuMesh& GpuCache::mesh(const MeshPtr& mesh) {
  GpuMesh& m = meshes_[mesh->id()];
  if (m.vao && m.version == mesh->version()) return m;
  // A changed mesh keeps its GL names and gets new data; names are generated just for an entry
  // whose vao is still 0.
  if (!m.vao) {
    gl::GenVertexArrays(1, &m.vao);
    gl::GenBuffers(1, &m.vertexBuffer);
    gl::GenBuffers(1, &m.indexBuffer);
  }
  m.version = mesh->version();
  m.source = mesh;
  gl::BindVertexArray(m.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while the vao is bound. Unbinding
  // the vao at the end keeps later index buffer binds from altering it.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gl::BindVertexArray(0);
  return m;
}

GLuint GpuCache::texture(const TexturePtr& texture) {
  GpuTexture& t = textures_[texture.get()];
  // A texture freed and another made at the same address must not find the old copy.
  if (t.id && t.source.lock() != texture) {
    gl::DeleteTextures(1, &t.id);
    t = {};
  }
  bool fresh = !t.id;
  if (fresh) gl::GenTextures(1, &t.id);
  const bool upload = fresh || t.version != texture->version();
  const bool params = fresh || t.pointFilter != texture->pointFilter || t.repeat != texture->repeat;
  // Bound only to be changed: the passes bind what they draw with, and a bind per draw
  // is a call into the browser's WebGL each time.
  if (upload || params) gl::BindTexture(GL_TEXTURE_2D, t.id);
  if (upload) {
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->rgba().data());
    // Mipmaps, so that smooth textures seen from afar don't shimmer.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    t.version = texture->version();
    t.source = texture;
  }
  if (params) {
    GLint filter = texture->pointFilter ? GL_NEAREST : GL_LINEAR;
    GLint minFilter = texture->pointFilter ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.pointFilter = texture->pointFilter;
    t.repeat = texture->repeat;
  }
  return t.id;
}

void GpuCache::collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      release(it->second);
      // erase() returns the next entry, so the loop steps forward by itself in the other branch
      // alone.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      gl::DeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tp
