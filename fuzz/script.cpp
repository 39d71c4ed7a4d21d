// Script text -> commands. Parsing never throws, and what it accepts stays within what the runner can play.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/Script.h"
#include "fuzz/FuzzSupport.h"

// Parses arbitrary text and checks the outcome on one of two paths. An error ends the run once its
// line and message are checked, so commands are looked at only for text that parsed. Their lines
// must rise strictly and their numbers must be finite.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const script::Parsed parsed = script::parse(text);
  // Counts newlines plus one, so empty text has one line and "a\n" has two.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (parsed.error) {
    if (parsed.error->line < 1 || parsed.error->line > lines) fuzz::broken("error on a line the text does not have");
    if (parsed.error->message.empty()) fuzz::broken("error without a message");
    return 0;
  }
  int previous = 0;
  for (const script::Command& c : parsed.commands) {
    if (c.line <= previous || c.line > lines) fuzz::broken("commands out of line order");
    previous = c.line;
    // NaN compares false with 1e10, so the size test alone would let it through.
    if (!std::isfinite(c.seconds) || std::fabs(c.seconds) > 1e10) fuzz::broken("a time the runner cannot play");
    for (const ink::Vec2& p : c.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) fuzz::broken("a stroke point that is not a number");
    }
    if (!std::isfinite(c.delta.x) || !std::isfinite(c.delta.y)) fuzz::broken("a drag that is not a number");
  }
  return 0;
}
