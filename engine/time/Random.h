#pragma once
#include <cstdint>
#include <random>

namespace ink {

/// The one seedable random generator: integer ranges exclude the upper bound, real ranges include both ends.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  /// An integer in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
  }
  /// A real number in [min, max].
  float range(float min, float max) {
    if (max <= min) return min;
    double u = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1] inclusive
    return static_cast<float>(min + (max - min) * u);
  }
  /// A real number in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace ink
