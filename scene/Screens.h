#pragma once

namespace ink {
class Object;
}  // namespace ink

namespace game {
class mainUI;
class check2UI;
class checkUI;
class powerUI;
}  // namespace game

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

}  // namespace scene
