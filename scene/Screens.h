#pragma once
#include "game/core/Parts.h"

namespace ink {
class Object;
}  // namespace ink

namespace scene {

/// The main menu under `canvas`: counters at the top, a card per level mode with its play and level
/// grid buttons, the chest, the currency videos and the information panels; shown at start.
game::mainUI* buildMainMenu(ink::Object& canvas);
/// The level grid: two columns of covers per mode in a scroll view, the star total and the back button.
game::check2UI* buildLevelGrid(ink::Object& canvas);
/// The numbered level list of the first mode, three a row.
game::checkUI* buildLevelList(ink::Object& canvas);
/// The stamina screen: three level slots, the progress bar, the upgrade video and the close button.
game::powerUI* buildStaminaScreen(ink::Object& canvas);
/// The star win screen: level, stars, coins, the multiplier roulette, the three-star offer and the
/// leaving buttons; its coins fly to `coinTarget` (the menu's coin counter).
game::win2UI* buildWinScreen(ink::Object& canvas, ink::Object* coinTarget);
/// The skin shop: the ten skins in a scroll view, the back button and the coin video.
game::skinUI* buildSkinShop(ink::Object& canvas);
/// The skin reward dialog: the offered skin with its free or video offer and the decline button.
game::skinRewordUI* buildSkinReward(ink::Object& canvas);
/// The hint dialog: the level's hint picture and the close button.
game::TipUI* buildHintDialog(ink::Object& canvas);
/// The rating dialog: five stars, the confirm and the close buttons.
game::scoreUI* buildRatingDialog(ink::Object& canvas);
/// The no-network dialog: the settings and the quit buttons.
game::netWorkUI* buildNetworkDialog(ink::Object& canvas);
/// The share win screen: the win text, the screen picture, next, back and share.
game::winUI* buildShareWinScreen(ink::Object& canvas);
/// The lose screen: a card that fades in.
game::loseUI* buildLoseScreen(ink::Object& canvas);

}  // namespace scene
