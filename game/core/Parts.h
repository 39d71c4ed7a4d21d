#pragma once

// The root and the parts it holds, for headers that only name them.
namespace game {

class GameCentre;
class BattleManager;
class lineControl;
class gameUI;
class mainUI;
class check2UI;
class checkUI;
class powerUI;
class win2UI;
class skinUI;
class skinRewordUI;
class TipUI;
class scoreUI;
class netWorkUI;
class loseUI;
class winUI;

}  // namespace game
