/*
 * Builds the text form of a host call, choosing the format from the type each argument variant
 * holds.
 */
#include "game/platform/HostActivity.h"

namespace game {

std::string describeHostCall(std::string_view method, const std::vector<HostArg>& args) {
  std::string out(method);
  out += "(";
  // Arguments "home" and 1 for TJ_Event give TJ_Event("home", 1).
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    if (const bool* b = std::get_if<bool>(&args[i])) {
      out += *b ? "true" : "false";
    } else if (const int32_t* n = std::get_if<int32_t>(&args[i])) {
      out += std::to_string(*n);
    } else {
      out += "\"" + std::get<std::string>(args[i]) + "\"";
    }
  }
  return out + ")";
}

}  // namespace game
