#pragma once
// Where the renderer draws. On the desktop: an SDL window with a GL context, or
// (headless) a hidden window of SDL's offscreen driver, whose EGL context needs no
// display server; a GL 3.3 core context is tried first, then OpenGL ES 3.0. A window
// swaps with vsync where the display offers it (adaptive first: a late frame shows at
// once). In the browser: the page's canvas with a WebGL2 context, shown at the
// display's pace. One backend file per target.
#include <atomic>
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
  // Takes the window off the screen at once (the app is closing); the context stays.
  void hide();
  // Whether the swap waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // The refresh rate in Hz of the display the window is on; 60 when it doesn't say.
  int refreshRate() const { return refreshRate_; }
  // Whether the window showed again, was uncovered or resized since the last call:
  // what it shows must then be presented again even when nothing in it changed.
  bool takeExposed() { return exposed_.exchange(false); }
  // Makes this surface's context the one GL calls go to (several may exist).
  void makeCurrent();
  // A browser may take the context away (phones do for background tabs) and give it
  // back: nothing can be drawn while it is lost, and every GL object must be made again
  // once it returns (takeRestored() is true once then). A window's context stays.
  bool contextLost() const { return lost_; }
  bool takeRestored() { return restored_.exchange(false); }
  // Tells whoever shows the surface that nothing can be drawn on it, and why (the
  // page's error card in the browser; a window has the log).
  void cannotDraw(const std::string& why);
  const std::string& description() const { return description_; }

 private:
  GlSurface() = default;
  static std::unique_ptr<GlSurface> open(const std::string& title, int width, int height, bool onScreen, bool vsync,
                                         std::string* error);
  // Defined by a backend file that hooks into the window's events (SDL's).
  struct Backend;
  void* window_ = nullptr;   // the backend's window and context handles
  void* context_ = nullptr;
  bool onScreen_ = false;
  bool es_ = false;
  bool videoInitialised_ = false;
  int width_ = 0, height_ = 0;
  bool vsync_ = false;
  int refreshRate_ = 60;
  std::atomic<bool> exposed_{false};
  std::atomic<bool> lost_{false}, restored_{false};
  std::string description_;
};

}  // namespace tp
