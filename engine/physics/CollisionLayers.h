#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ink {

/// Up to 32 named layers and the matrix of which layer pairs collide; layer 0 is "Default".
/// Every pair collides until told otherwise. Owned by the PhysicsWorld.
class CollisionLayers {
 public:
  /// Number of layers a fixture filter can tell apart.
  static constexpr int kMaxLayers = 32;

  /// Only "Default" (index 0) defined; every pair collides.
  CollisionLayers();

  /// Defines a layer in the next free slot and returns its index; a known name returns its index; -1 when full.
  int define(std::string name);
  /// Index of a defined layer, or -1 (with a log line) for an unknown name.
  [[nodiscard]] int index(std::string_view name) const;
  /// Name of a layer; empty for an undefined or out-of-range index.
  [[nodiscard]] const std::string& name(int index) const;
  /// Number of defined layers (indices 0 .. count-1).
  [[nodiscard]] int count() const { return count_; }

  /// Turns collisions between layers a and b on or off (both directions).
  void setCollides(int a, int b, bool collides);
  /// Whether layers a and b collide; out-of-range indices never do.
  [[nodiscard]] bool collides(int a, int b) const;
  /// Bits of the layers that collide with `layer` (a fixture's maskBits).
  [[nodiscard]] uint32_t collisionMask(int layer) const;
  /// Bits of the named layers (for query masks); unknown names are logged and left out.
  [[nodiscard]] uint32_t mask(std::initializer_list<std::string_view> names) const;
  /// Bumped on every matrix change so colliders know to refilter.
  [[nodiscard]] uint32_t version() const { return version_; }

 private:
  std::array<std::string, kMaxLayers> names_;
  std::array<uint32_t, kMaxLayers> matrix_;
  int count_ = 1;
  uint32_t version_ = 0;
};

}  // namespace ink
