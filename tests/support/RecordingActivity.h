#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/HostActivity.h"

namespace testsupport {

/// A host activity that writes each call down as "name(arg, ...)".
class RecordingActivity final : public game::HostActivity {
 public:
  void call(std::string_view method, const std::vector<game::HostArg>& args) override {
    calls.push_back(game::describeHostCall(method, args));
  }
  std::vector<std::string> calls;
};

}  // namespace testsupport
