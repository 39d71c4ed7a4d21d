#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

/// Swaps its element's picture for the English one unless the device speaks Simplified Chinese.
class ImagOfLanauage : public ink::Component {
 public:
  std::string ENpic;

 protected:
  void start() override;
};

/// Shows the dog or the boy version of a picture (DataManager::isDog) on its image and sprite.
class PIcChange : public ink::Component {
 public:
  std::string BoyPic;
  std::string DogPic;

 protected:
  void start() override;
};

}  // namespace game
