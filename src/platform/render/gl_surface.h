#pragma once
// Where the renderer draws. On the desktop: an SDL window with a GL context, or
// (headless) a hidden window of SDL's offscreen driver, whose EGL context needs no
// display server; a GL 3.3 core context is tried first, then OpenGL ES 3.0. In the
// browser: the page's canvas with a WebGL2 context. One backend file per target.
#include <memory>
#include <string>

namespace tp {

class GlSurface {
 public:
  static std::unique_ptr<GlSurface> openWindow(const std::string& title, int width, int height, bool vsync,
                                               std::string* error);
  static std::unique_ptr<GlSurface> openOffscreen(int width, int height, std::string* error);
  ~GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  bool onScreen() const { return onScreen_; }
  bool isES() const { return es_; }
  // In pixels (a high-DPI window has more pixels than points).
  void drawableSize(int* width, int* height) const;
  void present();
  // Makes this surface's context the one GL calls go to (several may exist).
  void makeCurrent();
  const std::string& description() const { return description_; }

 private:
  GlSurface() = default;
  static std::unique_ptr<GlSurface> open(const std::string& title, int width, int height, bool onScreen, bool vsync,
                                         std::string* error);
  void* window_ = nullptr;   // the backend's window and context handles
  void* context_ = nullptr;
  bool onScreen_ = false;
  bool es_ = false;
  bool videoInitialised_ = false;
  int width_ = 0, height_ = 0;
  std::string description_;
};

}  // namespace tp
