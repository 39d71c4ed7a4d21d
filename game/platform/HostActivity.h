#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

/// One argument of a host call, as the host's Java method declares it: boolean, int or String.
using HostArg = std::variant<bool, int32_t, std::string>;

/// The host application's current activity: "call the void method NAME with these arguments".
/// Implementations never throw; a call that cannot reach the host is logged and forgotten.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual void call(std::string_view method, const std::vector<HostArg>& args) = 0;
};

/// "name(arg, ...)" for log lines and test journals: texts quoted, booleans as true/false.
std::string describeHostCall(std::string_view method, const std::vector<HostArg>& args);

}  // namespace game
