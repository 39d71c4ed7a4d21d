#include "game/actors/fist_26.h"

#include "engine/app/Log.h"
#include "game/actors/fistKuai.h"

namespace game {

void fist_26::initDiretion(const std::string& dirStr) {
  DirStr = dirStr;
  if (object().childCount() == 0) {
    ink::Log::error("fist_26", "\"" + object().name() + "\" has no arm (child 0); its template needs one");
  } else {
    ink::Object* arm = object().child(0);
    // "L" mirrors the arm at the template's 0.6 scale; "U" and "D" turn it about the cell's bottom or top centre.
    if (dirStr == "L") {
      arm->setLocalPosition({1, 0, 0});
      arm->setLocalScale({-0.6f, 0.6f, 0.6f});
    } else if (dirStr == "U") {
      arm->setLocalRotation(90);
      arm->setLocalPosition({0.5f, 0, 0});
    } else if (dirStr == "D") {
      arm->setLocalRotation(-90);
      arm->setLocalPosition({0.5f, 1, 0});
    }
  }
  auto* block = kuai ? kuai->getComponent<fistKuai>() : nullptr;
  if (!block) {
    ink::Log::error("fist_26", "\"" + object().name() + "\" has no block with fistKuai; it will push nothing");
    return;
  }
  block->setDirForce(dirStr);
}

}  // namespace game
