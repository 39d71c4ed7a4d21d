#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Delegate.h"

namespace game {

/// Run exactly once when a reward is earned; the only way a caller learns of a grant.
using rewardCallback_Delegate = ink::Delegate<>;

/// A reward callback that grants on its first run only: a host that repeats its "earned" message
/// (or a caller that keeps a copy) never pays twice.
inline rewardCallback_Delegate rewardOnce(std::function<void()> grant) {
  auto granted = std::make_shared<bool>(false);
  rewardCallback_Delegate callback;
  callback += rewardCallback_Delegate::Target::fn([granted, grant = std::move(grant)] {
    if (*granted) return;
    *granted = true;
    grant();
  });
  return callback;
}

}  // namespace game
