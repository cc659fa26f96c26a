#pragma once
// The GPU copies of meshes and textures, made on first use and remade when the CPU
// side's version changes. Entries of meshes and textures that no one holds any more
// are freed by collect().
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl_api.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace tp {

struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> source;
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& mesh(const MeshPtr& mesh);
  // The GL name of the texture's copy, made or updated first if it has to be (which
  // leaves it bound); the caller binds it to draw with.
  GLuint texture(const TexturePtr& texture);
  // Frees the copies whose source is gone.
  void collect();

 private:
  struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    bool pointFilter = false, repeat = false;
    std::weak_ptr<Texture> source;
  };
  static void release(GpuMesh& m);
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
};

}  // namespace tp
