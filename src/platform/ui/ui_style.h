#pragma once
// The default look of the interface: soft pastel colours, rounded corners, dark ink
// for type, a faint shadow under buttons. Sizes are in canvas reference units
// (a 1080 x 1920 portrait screen).
#include "platform/engine/math.h"

namespace tp::UiStyle {

constexpr Color ink = Color::hex(0x3b3650);
constexpr Color inkSoft = Color::hex(0x6f6a86);
constexpr Color paper = Color::hex(0xfffaf3);
constexpr Color panel = Color::hex(0xfdf6ff, 0.94f);
constexpr Color mint = Color::hex(0x9fe3c9);
constexpr Color peach = Color::hex(0xffc8a8);
constexpr Color rose = Color::hex(0xf7a8c4);
constexpr Color lavender = Color::hex(0xc9b8f5);
constexpr Color sky = Color::hex(0xa9d6f5);
constexpr Color lemon = Color::hex(0xfbe7a1);
constexpr Color switchOff = Color::hex(0xd9d4e4);
constexpr Color shadow = Color(0.16f, 0.12f, 0.25f, 0.18f);

constexpr float cornerRadius = 36;
constexpr float panelCornerRadius = 56;
constexpr float textSize = 56;
constexpr float titleSize = 96;
// The shadow sits this far below the button and reaches this far past its sides.
constexpr float shadowDrop = 10;
constexpr float shadowSpread = 4;

// Looks of a pressed and of an unusable element, multiplied into its colours.
constexpr Color pressedTint = Color(0.86f, 0.86f, 0.86f, 1);
constexpr Color disabledTint = Color(0.85f, 0.85f, 0.85f, 0.5f);
constexpr float pressedScale = 0.96f;

}  // namespace tp::UiStyle
