#pragma once
// Where a small label goes so that it covers neither the grid nor the bars: beside the
// grid's picture, as near a point of interest as the free room allows.
#include <vector>

#include "platform/render/overlay.h"

// The centre (pixels) of a `size` box inside `screen`, `gap` away from `grid` on one of its
// four sides and clear of every rectangle of `taken`, the nearest `near` of those; when no
// such place is free, the one beside the grid that covers the least of `taken`.
tp::Vec2 clearSpotBeside(const tp::Rect& screen, const tp::Rect& grid, const std::vector<tp::Rect>& taken,
                         tp::Vec2 size, tp::Vec2 near, float gap);
