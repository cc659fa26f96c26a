#include "scenes/services_notice.h"

#include "platform/ui/ui_builders.h"

ShortNotice& placeShortNotice(tp::World& world, tp::SceneObject* over) {
  // The behaviour lives on an object of its own, so that it hides the pill on time even
  // while the element it covers is away.
  tp::SceneObject& canvas = over ? world.create("Notice") : tp::ui::canvas(world, "NoticeCanvas", 70);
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
