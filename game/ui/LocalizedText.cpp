/*
 * Looks up the key once, in awake, so a later change of key or language leaves the label as it is.
 */
#include "game/ui/LocalizedText.h"

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/Texts.h"

namespace game {

void LocalizedText::awake() {
  auto* label = object().getComponent<ink::Text>();
  if (!label) {
    ink::Log::warning("I18N", "\"" + object().name() + "\" has a text key but no Text to show it in");
    return;
  }
  label->text = Texts::get(key);
}

}  // namespace game
