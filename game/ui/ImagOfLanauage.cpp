/*
 * Chooses pictures in start() from the DataManager flags, so a flag that changes later does not
 * alter a picture already chosen. The sprite is set before setNativeSize(), which takes the size
 * from it.
 */
#include "game/ui/ImagOfLanauage.h"

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/progress/DataManager.h"

namespace game {

void ImagOfLanauage::start() {
  auto* image = object().getComponent<ink::Image>();
  if (!image) return;
  if (DataManager::isEnglish) image->sprite = ENpic;
  image->setNativeSize();
}

void PIcChange::start() {
  const std::string& pic = DataManager::isDog ? DogPic : BoyPic;
  if (auto* image = object().getComponent<ink::Image>()) {
    image->sprite = pic;
    image->setNativeSize();
  }
  if (auto* renderer = object().getComponent<ink::SpriteRenderer>()) renderer->sprite = pic;
}

}  // namespace game
