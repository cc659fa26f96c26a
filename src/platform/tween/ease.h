#pragma once
// Easing curves: progress 0..1 in time to progress 0..1 in value.
namespace tp {

enum class Ease {
  Linear,
  InQuad,     // starts slow
  OutQuad,    // starts fast and settles: the default of every value animation
  InOutQuad,  // slow at both ends
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to 0..1; every curve maps 0 to 0 and 1 to 1.
float ease(Ease curve, float t);

}  // namespace tp
