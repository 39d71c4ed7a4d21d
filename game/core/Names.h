#pragma once
#include <string_view>

namespace ink {
class Object;
class World;
}  // namespace ink

namespace game {

/// Prop types: the number of a cell code that selects the template at index type - 1. A placed prop's
/// object name begins with its type number (template "17_bone"), which is how the game tells props apart.
namespace prop {
enum Type : int {
  kNone = 0,
  kDog = 1,
  kBigBubble = 2,
  kMaster = 3,
  kGround = 4,
  kPin = 5,
  kHive = 6,
  kWater = 7,
  kSlope = 8,
  kWall = 9,
  kBlock = 10,
  kIceSlope = 11,
  kSpikes = 12,
  kWallSlope = 13,
  kBar = 14,
  kBalloon = 15,
  kStone = 16,
  kBone = 17,
  kBall = 18,
  kPlank = 19,
  kCloud = 20,
  kCorner = 21,
  kWedge = 22,
  kPlatform = 23,
  kCrate = 24,
  kSaw = 25,
  kFist = 26,
  kBubbleGun = 27,
  kWheel = 28,
};
/// Types 1..kCount have templates.
inline constexpr int kCount = 28;
}  // namespace prop

/// Physics layers the game looks up by name.
namespace layer {
inline constexpr std::string_view kDefault = "Default";
inline constexpr std::string_view kLine = "Line";
inline constexpr std::string_view kObstacle = "Obstacle";
inline constexpr std::string_view kTrap = "trap";
inline constexpr std::string_view kBee = "Bee";
inline constexpr std::string_view kRain = "rain";
inline constexpr std::string_view kDi = "Di";
inline constexpr std::string_view kWater = "Water";
/// Every layer, in the order the scene defines them (position = layer index).
inline constexpr std::string_view kAll[] = {kDefault, kLine, kObstacle, kTrap, kBee, kRain, kDi, kWater};
}  // namespace layer

/// Tags the game looks up.
namespace tag {
/// Stops a stroke and bounces bees.
inline constexpr std::string_view kWall = "wall";
inline constexpr std::string_view kBee = "Bee";
}  // namespace tag

/// Level modes: the index of a level table (`DataManager::levelType`, `kLevelTableNames`).
namespace mode {
enum Mode : int { kDog = 0, kDogBee = 1, kDogHad = 2, kDogBlock = 3, kDogFist = 4 };
inline constexpr int kCount = 5;
/// Hives wait to be knocked and the level is won when bees have bitten the dog.
inline constexpr int kReversed = kDogBee;
}  // namespace mode

/// The prop type a placed prop's object name begins with ("17_bone" is 17); prop::kNone when the
/// name begins with no number ("bubble", "BigBee0").
[[nodiscard]] int propType(std::string_view objectName);
[[nodiscard]] int propType(const ink::Object& prop);
/// Objects under the board whose names begin with "0" belong to the scene and survive board clearing.
[[nodiscard]] bool isScenePiece(const ink::Object& object);
/// True when `layerIndex` is the physics layer named `name`.
[[nodiscard]] bool onLayer(const ink::World& world, int layerIndex, std::string_view name);

}  // namespace game
