#pragma once
// The size of the drawing surface in pixels. The renderer keeps it current (window
// resizes, high-DPI drawable size); headless runs use the portrait default.
namespace tp::Screen {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

int width();
int height();
void setSize(int width, int height);

}  // namespace tp::Screen
