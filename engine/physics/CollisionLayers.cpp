/*
 * Keeps the table of named layers and the bit matrix saying which of them collide. Row a holds bit
 * b when the two collide, and setCollides writes both rows, so the matrix stays symmetric. Name
 * lookups scan the defined slots, while matrix access accepts any index below the maximum, defined
 * or not.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/app/Log.h"

namespace ink {

namespace {
bool inRange(int i) { return i >= 0 && i < CollisionLayers::kMaxLayers; }
}  // namespace

CollisionLayers::CollisionLayers() {
  names_[0] = "Default";
  // All bits start set, so layers defined later already collide with everything.
  matrix_.fill(~0u);
}

int CollisionLayers::define(std::string name) {
  if (name.empty()) {
    Log::warning("PHYSICS", "CollisionLayers::define: empty layer name ignored");
    return -1;
  }
  for (int i = 0; i < count_; ++i) {
    if (names_[i] == name) return i;
  }
  if (count_ >= kMaxLayers) {
    Log::warning("PHYSICS", "CollisionLayers::define: all " + std::to_string(kMaxLayers) + " layers are in use; \"" +
                                name + "\" not defined");
    return -1;
  }
  names_[count_] = std::move(name);
  return count_++;
}

int CollisionLayers::index(std::string_view name) const {
  for (int i = 0; i < count_; ++i) {
    if (names_[i] == name) return i;
  }
  Log::warning("PHYSICS", "unknown collision layer \"" + std::string(name) + "\"");
  return -1;
}

const std::string& CollisionLayers::name(int index) const {
  static const std::string kNone;
  return inRange(index) ? names_[index] : kNone;
}

void CollisionLayers::setCollides(int a, int b, bool collides) {
  if (!inRange(a) || !inRange(b)) {
    Log::warning("PHYSICS", "setCollides: layer index out of range (" + std::to_string(a) + ", " + std::to_string(b) +
                                "); ignored");
    return;
  }
  if (collides) {
    // Both rows change together: setCollides(1, 3, false) clears bit 3 of row 1 and bit 1 of row
    // 3.
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  ++version_;
}

bool CollisionLayers::collides(int a, int b) const { return inRange(a) && inRange(b) && (matrix_[a] & (1u << b)) != 0; }

uint32_t CollisionLayers::collisionMask(int layer) const { return inRange(layer) ? matrix_[layer] : 0u; }

uint32_t CollisionLayers::mask(std::initializer_list<std::string_view> names) const {
  uint32_t bits = 0;
  for (std::string_view n : names) {
    int i = index(n);
    // An unknown name gives -1, and shifting by a negative count is undefined.
    if (i >= 0) bits |= 1u << i;
  }
  return bits;
}

}  // namespace ink
