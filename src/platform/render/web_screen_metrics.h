#pragma once
// The page's side of the screen's safe area and density (the browser build only).
namespace tp {

// Reads them now and again whenever they change (a resize, a turned phone, insets the
// browser changes on its own), into Screen's safe insets and pixels per point.
void watchScreenMetrics();

}  // namespace tp
