#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace ink {

/// A 24-bit RGB picture without alpha: rows top to bottom, three bytes a pixel (R, G, B).
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at (x, y) from the top-left corner; black outside the picture.
  [[nodiscard]] std::array<uint8_t, 3> at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {bytes[i], bytes[i + 1], bytes[i + 2]};
  }
};

/// `image` resized to `width` x `height` by averaging the pixels each new pixel covers (for shrinking;
/// growing repeats pixels). Empty when either picture is empty.
[[nodiscard]] RgbImage scaled(const RgbImage& image, int width, int height);

/// Writes `image` as a PNG file; false (with a "RENDER" log line naming the file) when it cannot.
bool savePng(const RgbImage& image, const std::filesystem::path& file);

}  // namespace ink
