#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

/// Marks an object as a prop placed on the board by the map builder.
class propPre : public ink::Component {
 public:
  /// Receives the prop's cell code; the code is not kept.
  void initProp(const std::string& str);
};

}  // namespace game
