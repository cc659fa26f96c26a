#pragma once
// Short ways to make the usual elements with the default look, for scene builders.
// Each makes a child object of `parent` with a UiRect and returns its main part.
#include <functional>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_raw_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"

namespace tp::ui {

SceneObject& canvas(World& world, std::string name, int sortOrder = 0);
// A container with no look of its own, to show and hide or to lay out together.
SceneObject& group(SceneObject& parent, std::string name, const UiRect& rect);
// A rounded, softly tinted card.
SceneObject& panel(SceneObject& parent, std::string name, const UiRect& rect, Color color = UiStyle::panel);
UiText& text(SceneObject& parent, std::string name, const UiRect& rect, std::string content,
             float size = UiStyle::textSize, Color color = UiStyle::ink);
UiImage& image(SceneObject& parent, std::string name, const UiRect& rect, Color color = Color::white(),
               TexturePtr texture = nullptr);
UiRawImage& rawImage(SceneObject& parent, std::string name, const UiRect& rect, TexturePtr texture = nullptr);
// A rounded pastel button with a bold caption (its child "Label").
UiButton& button(SceneObject& parent, std::string name, const UiRect& rect, std::string caption,
                 std::function<void()> onClick = {}, Color color = UiStyle::mint);
UiToggle& toggle(SceneObject& parent, std::string name, const UiRect& rect, bool isOn,
                 std::function<void(bool)> onValueChanged = {});

}  // namespace tp::ui
