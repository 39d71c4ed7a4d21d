/*
 * Accepts the cell code and leaves the component's state unchanged.
 */
#include "game/actors/propPre.h"

namespace game {

void propPre::initProp(const std::string& str) { (void)str; }

}  // namespace game
