/*
 * The element builders go through group, which makes the child object and gives it its own UiRect
 * built from the one passed in. They then add the visible behaviour, set its fields and return a
 * reference that the caller can go on adjusting.
 */
#include "platform/ui/ui_builders.h"

namespace tp::ui {

SceneObject& canvas(World& world, std::string name, int sortOrder) {
  // Made without a parent, so it is the top of its own tree.
  SceneObject& o = world.create(std::move(name));
  o.add<Canvas>().sortOrder = sortOrder;
  return o;
}

SceneObject& group(SceneObject& parent, std::string name, const UiRect& rect) {
  SceneObject& o = parent.world().create(std::move(name), &parent);
  o.add<UiRect>(rect);
  return o;
}

// Returns the object rather than its image, so that further elements can be parented to the card.
SceneObject& panel(SceneObject& parent, std::string name, const UiRect& rect, Color color) {
  SceneObject& o = group(parent, std::move(name), rect);
  UiImage& img = o.add<UiImage>();
  img.color = color;
  img.cornerRadius = UiStyle::panelCornerRadius;
  return o;
}

UiText& text(SceneObject& parent, std::string name, const UiRect& rect, std::string content, float size,
             Color color) {
  UiText& t = group(parent, std::move(name), rect).add<UiText>(std::move(content));
  t.size = size;
  t.color = color;
  return t;
}

UiImage& image(SceneObject& parent, std::string name, const UiRect& rect, Color color, TexturePtr texture) {
  UiImage& img = group(parent, std::move(name), rect).add<UiImage>();
  img.color = color;
  img.texture = std::move(texture);
  return img;
}

UiRawImage& rawImage(SceneObject& parent, std::string name, const UiRect& rect, TexturePtr texture) {
  UiRawImage& img = group(parent, std::move(name), rect).add<UiRawImage>();
  img.texture = std::move(texture);
  return img;
}

UiButton& button(SceneObject& parent, std::string name, const UiRect& rect, std::string caption,
                 std::function<void()> onClick, Color color) {
  SceneObject& o = group(parent, std::move(name), rect);
  UiImage& img = o.add<UiImage>();
  img.color = color;
  img.cornerRadius = UiStyle::cornerRadius;
  // A faint light top edge makes the face read as soft and raised.
  img.gradientTop = lerp(color, Color::white(), 0.35f);
  UiButton& b = o.add<UiButton>();
  // An empty function is not added, so onClick stays empty() until a caller adds a listener.
  if (onClick) b.onClick.add(std::move(onClick));
  // As a child the label is drawn after the face and takes on its tint and shrink; a press that
  // hits it climbs to the button in UiSystem::receiverAt.
  UiText& label = text(o, "Label", UiRect::stretched(), std::move(caption));
  label.bold = true;
  return b;
}

UiToggle& toggle(SceneObject& parent, std::string name, const UiRect& rect, bool isOn,
                 std::function<void(bool)> onValueChanged) {
  // The starting state is set before the listener is added, so the listener is not told about it.
  UiToggle& t = group(parent, std::move(name), rect).add<UiToggle>(isOn);
  if (onValueChanged) t.onValueChanged.add(std::move(onValueChanged));
  return t;
}

}  // namespace tp::ui
