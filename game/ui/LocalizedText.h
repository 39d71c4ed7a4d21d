#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

/// Fills the ink::Text on its object with the text of `key` in the player's language when created.
class LocalizedText : public ink::Component {
 public:
  /// A key of assets/i18n/*.json.
  std::string key;

 protected:
  void awake() override;
};

}  // namespace game
