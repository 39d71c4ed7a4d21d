#pragma once
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// The whole of `text` as a number of type T; false when anything is left over or it does not parse.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

/// Points written "x,y x,y ..." (world units); nullopt when a point is malformed or there are none.
inline std::optional<std::vector<ink::Vec2>> parseStroke(const std::string& text) {
  std::vector<ink::Vec2> points;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    size_t comma = word.find(',');
    ink::Vec2 p;
    if (comma == std::string::npos || !parseNumber(word.substr(0, comma), p.x) ||
        !parseNumber(word.substr(comma + 1), p.y) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
      return std::nullopt;
    }
    points.push_back(p);
  }
  if (points.empty()) return std::nullopt;
  return points;
}
