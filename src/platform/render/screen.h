#pragma once
// The size of the drawing surface in pixels. The renderer keeps it current (window
// resizes, high-DPI drawable size); headless runs use the portrait default.
//
// Beside it, what a phone's screen adds: the safe area (the insets of each edge that a
// notch, rounded corners or a home bar cover, so nothing a player taps or reads goes
// there) and the density (pixels per point, the unit a finger's size is given in). The
// window's backend reports them (a desktop window: no insets, one pixel per point);
// tests set them.
namespace tp::Screen {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

int width();
int height();
void setSize(int width, int height);

// Pixels covered along each edge of the drawing surface.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const Insets&) const = default;
};
Insets safeInsets();
void setSafeInsets(Insets pixels);  // negative parts count as none

float pixelsPerPoint();
void setPixelsPerPoint(float ratio);  // anything but a positive ratio counts as 1

// Asks the window's backend for the insets and the density as they are now.
void syncMetrics();

}  // namespace tp::Screen
