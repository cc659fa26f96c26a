#pragma once
// Keeps a card (a panel of rows: a title, lines of buttons, a close button) inside the
// safe part of its parent on any screen. Where the card fits as built it stays as built.
// Where it is too tall (a phone turned on its side), its rows go into side-by-side
// columns of the card's width, as few as fit, each column keeping the card's margins
// and the rows' order and spacing; only where no number of columns fits the card is
// shrunk, and last it is moved inside. The rows are found from the children's
// rectangles: children that overlap vertically stay together in one column.
//
// Works on the UiRects of the card and of its direct children, each taken as built the
// first time the card sees it and put back whenever the space changes. It fits as soon
// as the card shows, in the frame it shows.
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/render/overlay.h"
#include "platform/ui/ui_rect.h"

namespace tp {

class UiCardFit : public BehaviourOf<UiCardFit> {
 public:
  // Kept free around the card inside the space, reference units.
  float margin = 16;
  // Off: a card that reads as one picture (a title over an image) is only shrunk.
  bool foldIntoColumns = true;
  // How the card stands now: its columns (1: as built) and its shrink (1: none).
  int columns() const { return columns_; }
  float shrink() const { return shrink_; }

  void becameActive() override { refit(); }
  void afterFrameTick() override { refit(); }

 private:
  // A UiRect's fields as built (a behaviour itself is not copied).
  struct Fields {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool bleed = false;
    static Fields of(const UiRect& r);
    void setOn(UiRect& r) const;
    Rect rectIn(const Rect& parent) const;
  };
  struct Built {
    Ref<SceneObject> child;
    Fields rect;
  };
  void refit();
  // Takes the card and any child not seen before as built; whether there was one.
  bool keepBuilt();
  void putBack();
  void fitInto(const Rect& space);

  bool kept_ = false;
  std::size_t childrenSeen_ = 0;
  Fields cardBuilt_;
  Vec3 scaleBuilt_{1, 1, 1};
  std::vector<Built> children_;
  Rect space_{};
  int columns_ = 1;
  float shrink_ = 1;
};

}  // namespace tp
