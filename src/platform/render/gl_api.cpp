/*
 * Defines the entry-point pointers and fills them from one shared list; they stay null until load
 * runs.
 */
#include "platform/render/gl_api.h"

namespace tp::gl {

#define TP_GL_DEFINE(type, name) type name = nullptr;
TP_GL_FUNCTIONS(TP_GL_DEFINE)
#undef TP_GL_DEFINE

bool load(void* (*getProc)(const char*), std::string* missing) {
// Stops at the first name not found, leaving the pointers after it as they were.
#define TP_GL_LOAD(type, name)                                 \
  name = reinterpret_cast<type>(getProc("gl" #name));          \
  if (!name) {                                                 \
    if (missing) *missing = "gl" #name;                        \
    return false;                                              \
  }
  TP_GL_FUNCTIONS(TP_GL_LOAD)
#undef TP_GL_LOAD
  return true;
}

GLuint makeWhiteTexture() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  GLuint texture = 0;
  GenTextures(1, &texture);
  BindTexture(GL_TEXTURE_2D, texture);
  TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The texture has one level only, while the default minifying filter expects mipmaps; without
  // this it would be incomplete and would not sample as white.
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

}  // namespace tp::gl
