#include "game/actors/bubbleGun_27.h"

#include "engine/app/Log.h"

namespace game {

void bubbleGun_27::initDiretion(const std::string& dirStr) {
  DirStr = dirStr;
  if (object().childCount() == 0) {
    ink::Log::error("bubbleGun_27", "\"" + object().name() + "\" has no barrel (child 0); its template needs one");
    return;
  }
  ink::Object* barrel = object().child(0);
  // Each turn keeps the barrel inside the gun's cell.
  if (dirStr == "R") {
    barrel->setLocalPosition({1, 0, 0});
    barrel->setLocalScale({-1, 1, 1});
  } else if (dirStr == "U") {
    barrel->setLocalRotation(-90);
    barrel->setLocalPosition({0, 1, 0});
  } else if (dirStr == "D") {
    barrel->setLocalRotation(90);
    barrel->setLocalPosition({1, 0, 0});
  }
}

}  // namespace game
