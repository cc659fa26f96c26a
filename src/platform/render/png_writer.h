#pragma once
// Writes RGBA pixels (top row first) as a PNG file, whole or not at all.
#include <cstdint>
#include <string>
#include <vector>

namespace tp {

// Empty on success, otherwise the reason (and no file, or the one that was there, is left).
std::string writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace tp
