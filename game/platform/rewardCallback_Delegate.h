#pragma once
#include "engine/core/Delegate.h"

namespace game {

/// Run exactly once when a reward is earned; the only way a caller learns of a grant.
using rewardCallback_Delegate = ink::Delegate<>;

}  // namespace game
