/*
 * Keeps an image as rows of RGBA bytes, four per pixel, and converts colours from and to floats as
 * pixels are written and read. Filling or copying a whole image takes a fresh number from a
 * counter shared by all textures, so two such changes get different versions.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace tp {
namespace {
std::atomic<std::uint64_t> g_nextVersion{1};
// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128, and 1 stays 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::uint64_t Texture::nextVersion() { return g_nextVersion++; }

Texture::Texture(int width, int height, Color fillColor)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      rgba_(static_cast<std::size_t>(width_) * height_ * 4) {
  fill(fillColor);
}

void Texture::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  rgba_[i] = toByte(c.r);
  rgba_[i + 1] = toByte(c.g);
  rgba_[i + 2] = toByte(c.b);
  rgba_[i + 3] = toByte(c.a);
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

bool Texture::copyPixelsFrom(const Texture& other) {
  if (other.width_ != width_ || other.height_ != height_) return false;
  rgba_ = other.rgba_;
  version_ = nextVersion();
  return true;
}

bool Texture::opaque() const {
  // Starts at 3, the first alpha byte, and stops at the first one below 255.
  for (std::size_t i = 3; i < rgba_.size(); i += 4)
    if (rgba_[i] != 255) return false;
  return true;
}

void Texture::fillRow(int y, Color c) {
  if (y < 0 || y >= height_) return;
  const std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  std::uint8_t* row = rgba_.data() + static_cast<std::size_t>(y) * width_ * 4;
  for (int x = 0; x < width_; ++x, row += 4) std::copy(px, px + 4, row);
}

void Texture::fill(Color c) {
  for (int y = 0; y < height_; ++y) fillRow(y, c);
  version_ = nextVersion();
}

}  // namespace tp
