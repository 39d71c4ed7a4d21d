/*
 * Converts between comma-joined text and lists of strings or int32 values. Reading integers takes
 * two stages: StringToList_Str cuts the text at commas, then parseInt checks each piece. Join goes
 * the other way without escaping, so strings must be free of commas to split back into the same
 * pieces.
 */
#include "game/progress/ToolLogic.h"

#include <charconv>

namespace game {

std::optional<std::vector<int32_t>> ToolLogic::StringToArry(std::string_view text) {
  std::vector<int32_t> values;
  for (const std::string& piece : StringToList_Str(text)) {
    std::optional<int32_t> value = parseInt(piece);
    // One bad piece rejects the whole list: "1,,3" gives nullopt, not {1, 3}, and so does empty
    // text.
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::optional<std::vector<int32_t>> ToolLogic::StringToList(std::string_view text) { return StringToArry(text); }

std::vector<std::string> ToolLogic::StringToList_Str(std::string_view text) {
  std::vector<std::string> pieces;
  size_t begin = 0;
  while (true) {
    size_t comma = text.find(',', begin);
    if (comma == std::string_view::npos) {
      // What follows the last comma is a piece even when empty, so "4,7," gives "4", "7" and "".
      pieces.emplace_back(text.substr(begin));
      return pieces;
    }
    pieces.emplace_back(text.substr(begin, comma - begin));
    begin = comma + 1;
  }
}

std::optional<int32_t> ToolLogic::parseInt(std::string_view piece) {
  constexpr std::string_view kSpaces = " \t";
  size_t first = piece.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return std::nullopt;
  piece = piece.substr(first, piece.find_last_not_of(kSpaces) - first + 1);
  // from_chars takes "-" but not "+"; a hand-edited file may carry either.
  if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // from_chars stops at the first non-digit without an error, so "12a" is caught only by the end
  // check; a value beyond int32 sets ec.
  if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

std::string ToolLogic::Join(std::span<const int32_t> values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

std::string ToolLogic::Join(std::span<const std::string> values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += values[i];
  }
  return text;
}

}  // namespace game
