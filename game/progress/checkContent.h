#pragma once
#include <cstdint>

namespace game {

/// One decoded level record: the level number and the stars earned on it.
struct checkContent {
  int32_t check = 0;
  int32_t star = 0;

  bool operator==(const checkContent&) const = default;
};

}  // namespace game
