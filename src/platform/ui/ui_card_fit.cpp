/*
 * Refits a card whenever the space its parent offers changes or a new child with a UiRect turns
 * up. Each refit first restores the built values and then folds, shrinks and moves the card from
 * them, so one fit never builds on the result of the last. Folding groups the children into bands,
 * splits the bands into columns and rewrites the children's UiRects. The built values must
 * therefore be recorded before the first fit touches anything.
 */
#include "platform/ui/ui_card_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/ui_layout.h"

namespace tp {
namespace {

// A child of the card, measured from the card's top as built.
struct Row {
  std::size_t child;  // index into the kept children
  float top, bottom;
};
// Children that overlap vertically: they move together.
struct Band {
  float top, bottom;
  std::vector<std::size_t> rows;
};

// Sweeps the rows from the top, growing the last band while the next row starts inside it. Rows at
// 0-50, 40-90 and 100-150 give the bands 0-90 and 100-150.
std::vector<Band> bandsOf(std::vector<Row> rows) {
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
  std::vector<Band> bands;
  for (const Row& r : rows) {
    // Rows that overlap by half a unit or less still count as separate, so touching rows do not
    // merge through rounding.
    if (!bands.empty() && r.top < bands.back().bottom - 0.5f) {
      // A row may end above the band's bottom, so the band must not shrink to it.
      bands.back().bottom = std::max(bands.back().bottom, r.bottom);
    } else {
      bands.push_back({r.top, r.bottom, {}});
    }
    bands.back().rows.push_back(r.child);
  }
  return bands;
}

// The split of the bands into `columns` runs, in order, that keeps the tallest run
// lowest: the first band of each run. `height` gets that tallest run's span.
std::vector<std::size_t> split(const std::vector<Band>& bands, int columns, float* height) {
  // Solved from the back: a run i..j costs the larger of its own span and the best split of the
  // bands after it. Bands 0-100, 110-210 and 220-320 in two columns cost 210 either way; the
  // strict comparison keeps the first split found, so the starts are 0 and 1.
  const std::size_t n = bands.size();
  const auto span = [&](std::size_t i, std::size_t j) { return bands[j].bottom - bands[i].top; };  // bands i..j
  const float inf = std::numeric_limits<float>::infinity();
  // best[c][i]: the lowest tallest run over bands i.. in c runs; next[c][i]: where the run after it starts.
  std::vector<std::vector<float>> best(static_cast<std::size_t>(columns) + 1, std::vector<float>(n + 1, inf));
  std::vector<std::vector<std::size_t>> next(best.size(), std::vector<std::size_t>(n + 1, n));
  // The only finite entry for zero runs is the one with no bands left, which forces the runs to
  // cover every band, with none empty.
  best[0][n] = 0;
  for (std::size_t c = 1; c < best.size(); ++c)
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i; j < n; ++j) {
        const float tallest = std::max(span(i, j), best[c - 1][j + 1]);
        if (tallest < best[c][i]) {
          best[c][i] = tallest;
          next[c][i] = j + 1;
        }
      }
  std::vector<std::size_t> starts;
  std::size_t c = best.size() - 1;
  for (std::size_t i = 0; i < n && c > 0; i = next[c][i], --c) starts.push_back(i);
  *height = best.back()[0];
  return starts;
}

}  // namespace

UiCardFit::Fields UiCardFit::Fields::of(const UiRect& r) {
  return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta, r.bleed};
}

void UiCardFit::Fields::setOn(UiRect& r) const {
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = anchoredPosition;
  r.sizeDelta = sizeDelta;
  r.bleed = bleed;
}

// Uses a temporary UiRect, so the built rectangle can be computed while the live one holds fitted
// values.
Rect UiCardFit::Fields::rectIn(const Rect& parent) const {
  UiRect r;
  setOn(r);
  return r.rectIn(parent);
}

bool UiCardFit::keepBuilt() {
  bool added = false;
  if (!kept_) {
    kept_ = added = true;
    if (const UiRect* r = object().get<UiRect>()) cardBuilt_ = Fields::of(*r);
    scaleBuilt_ = object().localScale();
  }
  // A card may be fitted while it is still being made: its later children join here.
  if (object().children().size() == childrenSeen_) return added;
  childrenSeen_ = object().children().size();
  for (SceneObject* child : object().children()) {
    const UiRect* r = child->get<UiRect>();
    // Children already recorded are skipped, since their UiRects may hold column positions by now.
    if (!r || std::any_of(children_.begin(), children_.end(), [child](const Built& b) { return b.child.get() == child; }))
      continue;
    children_.push_back({child, Fields::of(*r)});
    added = true;
  }
  return added;
}

void UiCardFit::putBack() {
  if (UiRect* r = object().get<UiRect>()) cardBuilt_.setOn(*r);
  object().setLocalScale(scaleBuilt_);
  for (Built& b : children_)
    if (SceneObject* child = b.child.get())
      if (UiRect* r = child->get<UiRect>()) b.rect.setOn(*r);
  columns_ = 1;
  shrink_ = 1;
}

void UiCardFit::refit() {
  UiRect* card = object().get<UiRect>();
  if (!card || !object().parent()) return;
  const bool added = keepBuilt();
  // Measured from the parent, not the card, so the card's own fit does not change the space it is
  // fitted to.
  const UiFrame parent = placementOf(*object().parent()).frame;
  const Rect space = cardBuilt_.bleed ? parent.rect : parent.safe;
  if (!added && space == space_) return;
  space_ = space;
  putBack();
  fitInto(space);
}

// Expects the card and children to hold their built values, because the size and position changes
// below are added to them.
void UiCardFit::fitInto(const Rect& space) {
  UiRect& card = *object().get<UiRect>();
  const Rect built = cardBuilt_.rectIn(space);
  const float w = built.w, h = built.h;
  const float roomW = space.w - 2 * margin, roomH = space.h - 2 * margin;
  if (w <= 0 || h <= 0 || roomW <= 0 || roomH <= 0) return;

  // Too tall as built: the rows into columns, as few as fit (as many as the width takes).
  if (h > roomH && foldIntoColumns) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < children_.size(); ++i) {
      // Rectangles have y upwards, rows count down from the top: in a card 800 high, a child at y
      // 600 with height 100 becomes the row 100-200.
      const Rect c = children_[i].rect.rectIn({0, 0, w, h});
      if (c.h < 0.75f * h) rows.push_back({i, h - (c.y + c.h), h - c.y});  // taller ones are backgrounds
    }
    const std::vector<Band> bands = bandsOf(rows);
    // Each column takes the full built width, so a room of 2000 holds two columns of 900. Without
    // bands this is 0 and the loop, which reads the first and last band, is skipped.
    const int most = std::min(static_cast<int>(bands.size()), static_cast<int>(std::floor(roomW / w)));
    int columns = 1;
    float height = h;
    std::vector<std::size_t> starts;
    for (int k = 2; k <= most; ++k) {
      float span = 0;
      std::vector<std::size_t> s = split(bands, k, &span);
      // The built margins above the first band and below the last are kept: with h 1000, bands
      // from 50 to 950 and a span of 430, the card becomes 530 high.
      const float tall = bands.front().top + span + (h - bands.back().bottom);
      if (tall < height) {
        columns = k;
        height = tall;
        starts = std::move(s);
      }
      if (height <= roomH) break;
    }
    if (columns > 1) {
      // An end mark, so the last column also has a following start to stop at.
      starts.push_back(bands.size());
      for (std::size_t col = 0; col + 1 < starts.size(); ++col) {
        const float firstTop = bands[starts[col]].top;
        for (std::size_t b = starts[col]; b < starts[col + 1]; ++b)
          for (std::size_t i : bands[b].rows) {
            UiRect* r = children_[i].child ? children_[i].child->get<UiRect>() : nullptr;
            if (!r) continue;
            const Rect c = children_[i].rect.rectIn({0, 0, w, h});
            const float top = bands.front().top + (h - (c.y + c.h)) - firstTop;
            // Fixed to the card's top-left corner because the card's size changes below. In the
            // second column, with w 900, c.x 50, c.w 800 and a centred pivot, x is 900 + 50 + 400
            // = 1350.
            r->anchorMin = r->anchorMax = {0, 1};
            r->sizeDelta = {c.w, c.h};
            r->anchoredPosition = {static_cast<float>(col) * w + c.x + r->pivot.x * c.w,
                                   -(top + (1 - r->pivot.y) * c.h)};
          }
      }
      card.sizeDelta = card.sizeDelta + Vec2{(columns - 1) * w, height - h};
      columns_ = columns;
    }
  }

  // Still too big: smaller, about the card's pivot.
  const Rect now = card.rectIn(space);
  // Never above 1, so a small card is not enlarged. A card 1000 high in a room of 688 gets 0.688.
  shrink_ = std::min({1.0f, roomW / now.w, roomH / now.h});
  object().setLocalScale({scaleBuilt_.x * shrink_, scaleBuilt_.y * shrink_, scaleBuilt_.z});

  // And inside the space.
  const Vec2 pivot{now.x + now.w * card.pivot.x, now.y + now.h * card.pivot.y};
  const Rect shown{pivot.x - now.w * card.pivot.x * shrink_, pivot.y - now.h * card.pivot.y * shrink_,
                   now.w * shrink_, now.h * shrink_};
  // The shift that brings one axis inside. After shrinking, the size is no larger than the room,
  // so correcting one edge does not push the other out.
  const auto inside = [](float lo, float size, float min, float max) {
    if (lo < min) return min - lo;
    if (lo + size > max) return max - (lo + size);
    return 0.0f;
  };
  card.anchoredPosition = card.anchoredPosition + Vec2{inside(shown.x, shown.w, space.x + margin, space.x + space.w - margin),
                                inside(shown.y, shown.h, space.y + margin, space.y + space.h - margin)};
}

}  // namespace tp
