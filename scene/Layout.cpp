/*
 * Builds UI objects for the screens: each helper creates a child in its parent's world or adds
 * components to an object it is given. Nearly all placement goes through element() or stretched();
 * the larger helpers call those and then add pictures, text or a button. No state is kept between
 * calls, so the result depends on the arguments and on the order of calls, since siblings created
 * later are drawn over earlier ones.
 */
#include "scene/Layout.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/btnSoundPlay.h"

namespace scene::layout {

using ink::Object;
using ink::Vec2;

Object* element(Object& parent, std::string name, Vec2 size, Vec2 position, Vec2 anchor, Vec2 pivot) {
  Object* o = parent.world().createObject(std::move(name), &parent);
  auto* rt = o->addComponent<ink::RectTransform>();
  // Equal anchors pin the element to one point of the parent, so sizeDelta is its real size and
  // does not follow the parent's.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->setAnchoredPosition(position);
  return o;
}

Object* band(Object& parent, std::string name, float anchorY, float height, Vec2 position) {
  // Width 0 becomes the parent's full width once the anchors below span 0 to 1, because sizeDelta
  // is then added to that span. The pivot is the top edge even for a bottom band: height 150 at y
  // 240 with anchorY 0 covers 90 to 240 above the parent's bottom.
  Object* o = element(parent, std::move(name), {0, height}, position, {0.5f, anchorY}, {0.5f, 1});
  auto* rt = o->getComponent<ink::RectTransform>();
  rt->anchorMin = {0, anchorY};
  rt->anchorMax = {1, anchorY};
  return o;
}

Object* stretched(Object& parent, std::string name) {
  Object* o = parent.world().createObject(std::move(name), &parent);
  o->addComponent<ink::RectTransform>()->stretch();
  return o;
}

ink::Image* picture(Object& o, std::string sprite, ink::ImageType type) {
  auto* image = o.addComponent<ink::Image>();
  image->sprite = std::move(sprite);
  image->type = type;
  image->raycastTarget = false;
  return image;
}

Object* pictureElement(Object& parent, std::string name, std::string sprite, Vec2 size, Vec2 position, Vec2 anchor,
                       Vec2 pivot) {
  Object* o = element(parent, std::move(name), size, position, anchor, pivot);
  picture(*o, std::move(sprite));
  return o;
}

ink::Text* label(Object& o, float fontSize, ink::HAlign align) {
  auto* text = o.addComponent<ink::Text>();
  text->fontSize = fontSize;
  text->hAlign = align;
  text->color = kWhite;
  text->outline = true;
  text->outlineColor = kOutline;
  text->outlineWidth = 3;
  return text;
}

ink::Text* darkLabel(Object& o, float fontSize, ink::HAlign align) {
  // Starts from label() and overrides only colour and outline, so a change to label()'s other
  // settings reaches this text too.
  ink::Text* text = label(o, fontSize, align);
  text->color = kOutline;
  text->outline = false;
  return text;
}

ink::Text* localized(Object& parent, std::string name, std::string key, float fontSize, Vec2 size, Vec2 position) {
  Object* o = element(parent, std::move(name), size, position);
  ink::Text* text = label(*o, fontSize);
  o->addComponent<game::LocalizedText>()->key = std::move(key);
  return text;
}

ink::Text* paragraph(Object& parent, std::string name, std::string key, float fontSize, Vec2 size, Vec2 position) {
  ink::Text* text = localized(parent, std::move(name), std::move(key), fontSize, size, position);
  text->color = kOutline;
  text->outline = false;
  text->wrap = true;
  return text;
}

Object* button(Object& parent, std::string name, std::string plate, Vec2 size, Vec2 position, Vec2 anchor,
               ink::Delegate<>::Target onClick, std::string operation, ink::ImageType type) {
  Object* o = element(parent, std::move(name), size, position, anchor);
  // The image is added directly because picture() would switch off raycastTarget, and the plate
  // has to receive the press.
  auto* image = o->addComponent<ink::Image>();
  image->sprite = std::move(plate);
  image->type = type;
  auto* b = o->addComponent<ink::Button>();
  b->onClick += std::move(onClick);
  b->operation = std::move(operation);
  o->addComponent<game::btnSoundPlay>()->scaleChange = true;
  return o;
}

Object* screenRoot(Object& parent, std::string name, bool shown) {
  Object* root = stretched(parent, std::move(name));
  auto* group = root->addComponent<ink::FadeGroup>();
  // A hidden screen stays active; only its fade group keeps it out of sight and out of reach.
  group->alpha = shown ? 1.0f : 0.0f;
  group->takesTouches = shown;
  return root;
}

Object* counter(Object& parent, std::string name, std::string icon, Vec2 position, Vec2 anchor) {
  Object* plate = element(parent, std::move(name), {190, 68}, position, anchor);
  picture(*plate, "hud_plate", ink::ImageType::Sliced);
  pictureElement(*plate, "icon", std::move(icon), {58, 58}, {-64, 0});
  // From the plate's centre the icon covers x -93 to -35 and the number's box -39 to 71, so a
  // wider number needs a wider plate.
  label(*element(*plate, "num", {110, 56}, {16, 0}), 32);
  return plate;
}

Object* roundButton(Object& parent, std::string name, std::string plate, std::string icon, Vec2 size, Vec2 position,
                    Vec2 anchor, ink::Delegate<>::Target onClick, std::string operation) {
  Object* b = button(parent, std::move(name), std::move(plate), size, position, anchor, std::move(onClick),
                     std::move(operation));
  // Both sides come from the width, so the icon stays square on any plate: a width of 100 gives 60
  // x 60.
  pictureElement(*b, "icon", std::move(icon), {size.x * 0.6f, size.x * 0.6f}, {0, 4});
  return b;
}

ink::Template coinTemplate() {
  // The builder receives an object that already exists, so it adds the transform itself instead of
  // calling element(). It captures nothing and can run long after this function returns.
  return ink::Template{"coin", [](Object& coin) {
                         auto* rt = coin.addComponent<ink::RectTransform>();
                         rt->sizeDelta = {56, 56};
                         picture(coin, "icon_coin");
                       }};
}

void dimBackdrop(Object& parent, float opacity) {
  // Call this before creating the panel, or the dimming covers the panel as well.
  auto* dim = stretched(parent, "dim")->addComponent<ink::Image>();
  dim->color = ink::Color{0, 0, 0, opacity};
}

}  // namespace scene::layout
