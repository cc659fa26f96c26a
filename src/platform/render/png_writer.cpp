/*
 * Checks that the pixels cover the image, encodes them as PNG in memory, then hands the finished
 * bytes to the file writer and returns its answer.
 */
#include "platform/render/png_writer.h"

#include <stb/stb_image_write.h>

#include "platform/app/output_file.h"

namespace tp {

std::string writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
    return "the image has no pixels";
  // Encoded in memory first: the encoder does not report failed writes.
  std::string png;
  // Captures nothing, so it converts to the plain function pointer the encoder takes; `out` is the
  // string.
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) return "encoding failed";
  return writeWholeFile(path, png);
}

}  // namespace tp
