/*
 * Builds two on-screen messages from paper panels that let touches through to whatever lies
 * beneath. The short notice starts hidden and is handed its pill and label to work with, while the
 * unsaved line is visible as soon as it is built.
 */
#include "scenes/services_notice.h"

#include "platform/ui/ui_builders.h"

ShortNotice& placeShortNotice(tp::World& world, tp::SceneObject* over) {
  // The behaviour lives on an object of its own, so that it hides the pill on time even
  // while the element it covers is away.
  tp::SceneObject& canvas = over ? world.create("Notice") : tp::ui::canvas(world, "NoticeCanvas", 70);
  // Over an element the pill is its child and stretches across it; otherwise it is a 900 by 120
  // box in the middle of the notice's own canvas.
  tp::SceneObject& pill = over ? tp::ui::panel(*over, "Notice", tp::UiRect::stretched(), tp::UiStyle::paper)
                               : tp::ui::panel(canvas, "Notice", tp::UiRect::at(tp::Anchor::centre, {0, 0}, {900, 120}),
                                               tp::UiStyle::paper);
  tp::UiText& label = tp::ui::text(pill, "Text", tp::UiRect::stretched(), "", 54);
  label.bold = true;
  label.raycastTarget = false;
  pill.get<tp::UiImage>()->raycastTarget = false;
  auto& notice = canvas.add<ShortNotice>();
  notice.pill = &pill;
  notice.label = &label;
  pill.setActive(false);
  return notice;
}

void placeUnsavedNotice(tp::World& world, const std::string& why) {
  tp::SceneObject& canvas = tp::ui::canvas(world, "UnsavedCanvas", 75);
  tp::SceneObject& bar =
      tp::ui::panel(canvas, "Unsaved", tp::UiRect::at(tp::Anchor::top, {0, -2}, {1040, 58}), tp::UiStyle::paper);
  bar.get<tp::UiImage>()->raycastTarget = false;
  tp::UiText& label = tp::ui::text(bar, "Text", tp::UiRect::stretched(), "Progress is not being saved: " + why, 28);
  label.raycastTarget = false;
}
