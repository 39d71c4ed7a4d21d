#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ink {
class FadeGroup;
}  // namespace ink

// The building blocks of the screens' layouts, in design pixels of the 750 x 1334 canvas.
namespace scene::layout {

inline constexpr ink::Color kOutline = ink::Color::rgb(0x3a2618);
inline constexpr ink::Color kWhite{};
inline constexpr ink::Vec2 kCentre{0.5f, 0.5f};
inline constexpr ink::Vec2 kTop{0.5f, 1};
inline constexpr ink::Vec2 kBottom{0.5f, 0};
inline constexpr ink::Vec2 kTopLeft{0, 1};
inline constexpr ink::Vec2 kTopRight{1, 1};

/// A UI element of `size` whose pivot sits at `position` from `anchor` of the parent.
ink::Object* element(ink::Object& parent, std::string name, ink::Vec2 size, ink::Vec2 position,
                     ink::Vec2 anchor = kCentre, ink::Vec2 pivot = kCentre);
/// Full width, `height` tall, its top edge at `position` from the parent's top (anchorY 1) or bottom (0).
ink::Object* band(ink::Object& parent, std::string name, float anchorY, float height, ink::Vec2 position);
/// Covers the whole parent.
ink::Object* stretched(ink::Object& parent, std::string name);
/// A picture that lets touches through, so strokes can start under decorations.
ink::Image* picture(ink::Object& o, std::string sprite, ink::ImageType type = ink::ImageType::Simple);
ink::Object* pictureElement(ink::Object& parent, std::string name, std::string sprite, ink::Vec2 size,
                            ink::Vec2 position, ink::Vec2 anchor = kCentre, ink::Vec2 pivot = kCentre);
/// White outlined text.
ink::Text* label(ink::Object& o, float fontSize, ink::HAlign align = ink::HAlign::Center);
/// Dark text without outline, for panels.
ink::Text* darkLabel(ink::Object& o, float fontSize, ink::HAlign align = ink::HAlign::Center);
/// A label whose text is the key's, in the player's language. Outlined labels break lines only where
/// the text has '\n': wrapped, the outline (wider glyphs) can break at another word than the letters.
ink::Text* localized(ink::Object& parent, std::string name, std::string key, float fontSize, ink::Vec2 size,
                     ink::Vec2 position);
/// Dark text that wraps inside `size`, in the player's language, for the bodies of panels.
ink::Text* paragraph(ink::Object& parent, std::string name, std::string key, float fontSize, ink::Vec2 size,
                     ink::Vec2 position);
/// A plate stretched to `size` (or a whole button picture with ImageType::Simple) that takes touches
/// and runs `onClick`; `operation` names it for scripted play ("startGameClick:2").
ink::Object* button(ink::Object& parent, std::string name, std::string plate, ink::Vec2 size, ink::Vec2 position,
                    ink::Vec2 anchor, ink::Delegate<>::Target onClick, std::string operation,
                    ink::ImageType type = ink::ImageType::Sliced);
/// A full-screen root for a screen or panel, with its fade group; hidden (transparent, not taking
/// touches) unless `shown`.
ink::Object* screenRoot(ink::Object& parent, std::string name, bool shown);
/// A counter plate of 190 x 68 with `icon` on its left and the text child "num".
ink::Object* counter(ink::Object& parent, std::string name, std::string icon, ink::Vec2 position, ink::Vec2 anchor);
/// A round plate button of `size` with `icon` over it.
ink::Object* roundButton(ink::Object& parent, std::string name, std::string plate, std::string icon, ink::Vec2 size,
                         ink::Vec2 position, ink::Vec2 anchor, ink::Delegate<>::Target onClick, std::string operation);
/// One coin of a coin flight.
[[nodiscard]] ink::Template coinTemplate();
/// A dimmed full-screen backdrop that takes the touches behind a panel.
void dimBackdrop(ink::Object& parent, float opacity = 0.55f);

}  // namespace scene::layout
