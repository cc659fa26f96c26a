#pragma once
// A small RGBA texture written pixel by pixel on the CPU. The renderer uploads it
// (again) whenever its version has changed since the last upload.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace tp {

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::white());
  int width() const { return width_; }
  int height() const { return height_; }
  // (0, 0) is the bottom-left pixel; coordinates outside the texture are ignored.
  void setPixel(int x, int y, Color c);
  // Every pixel of row y (nothing outside the texture); as setPixel, the next apply() shows it.
  void fillRow(int y, Color c);
  Color pixel(int x, int y) const;
  void fill(Color c);
  // Takes the pixels of a texture of the same size; false, and nothing changed, otherwise.
  bool copyPixelsFrom(const Texture& other);
  // Marks the pixels as changed so that the next draw uploads them.
  void apply() { version_ = nextVersion(); }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // Every pixel fully opaque.
  bool opaque() const;
  // Unique among all textures ever made (a copy keeps it with the same pixels), so a
  // texture and its version tell the pixels apart even where an address is reused.
  std::uint64_t version() const { return version_; }
  // Nearest-neighbour sampling for pixel art, linear otherwise.
  bool pointFilter = false;
  bool repeat = false;

 private:
  int width_, height_;
  std::vector<std::uint8_t> rgba_;
  static std::uint64_t nextVersion();
  std::uint64_t version_ = nextVersion();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace tp
