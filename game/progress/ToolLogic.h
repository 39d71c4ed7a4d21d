#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Text helpers for the comma lists the progress is stored as.
class ToolLogic {
 public:
  /// The comma-separated integers of `text`; nullopt when some piece (an empty one too) is not a
  /// decimal integer in the int32 range. Spaces around a piece are allowed.
  static std::optional<std::vector<int32_t>> StringToArry(std::string_view text);
  /// Same as StringToArry.
  static std::optional<std::vector<int32_t>> StringToList(std::string_view text);
  /// Every piece between commas, empty ones kept: "" gives one empty piece.
  static std::vector<std::string> StringToList_Str(std::string_view text);
  /// A decimal integer with an optional sign and surrounding spaces; nullopt otherwise.
  static std::optional<int32_t> parseInt(std::string_view piece);

  /// The values joined with "," and no spaces; an empty list gives "".
  static std::string Join(std::span<const int32_t> values);
  static std::string Join(std::span<const std::string> values);
};

}  // namespace game
