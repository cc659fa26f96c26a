#include "platform/render/gl_api.h"

namespace tp::gl {

#define TP_GL_DEFINE(type, name) type name = nullptr;
TP_GL_FUNCTIONS(TP_GL_DEFINE)
#undef TP_GL_DEFINE

bool load(void* (*getProc)(const char*), std::string* missing) {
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

}  // namespace tp::gl
