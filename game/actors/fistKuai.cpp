#include "game/actors/fistKuai.h"

namespace game {

void fistKuai::setDirForce(const std::string& dirStr) {
  if (dirStr == "L") {
    dirForce = {-1, 0, 0};
  } else if (dirStr == "R") {
    dirForce = {1, 0, 0};
  } else if (dirStr == "U") {
    dirForce = {0, 1, 0};
  } else if (dirStr == "D") {
    dirForce = {0, -1, 0};
  }
  canForce = false;
}

}  // namespace game
