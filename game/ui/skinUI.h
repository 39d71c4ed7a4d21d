#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace ink {
class FadeGroup;
class RectTransform;
}  // namespace ink

namespace game {

/// The skin shop: a two-column grid of the ten dog skins. A skin not owned shows a video button
/// labelled with its price, an owned one a wear button, the worn one a worn mark; a second video
/// grants 30 coins. Opened from the main menu. Registers as GameCentre::instance->SkinUI on its first frame.
class skinUI : public ink::Component {
 public:
  static constexpr int kSkins = 10;

  // Layout references (set by the shop's builder).
  ink::Template onePre;                ///< one item: "pic", "usedBtn", "useBtn", "videoBtn" (with "num")
  ink::RectTransform* preFrame = nullptr;   ///< the scroll view's content; its children are the items
  ink::RectTransform* scorllView = nullptr;

  /// Listed prices; skin n shows entry n − 1.
  std::array<int32_t, 11> prices{};

  /// The shop picture of skin `id` ("skin_<id>").
  [[nodiscard]] static std::string skinSprite(int id);
  /// True when skin `id` is in DataManager::skinHas.
  [[nodiscard]] static bool owns(int id);

  void showSinUI();
  void backMain();
  void hideSkinUI();
  /// Shows each item's worn mark, wear button or video button.
  void freshAllOne();
  void videoGetCoinClick();
  /// Wears owned skin `id`.
  void useSkin(int id);
  /// The rewarded video for skin `id`.
  void videoGetSkin(int id);

 protected:
  void start() override;

 private:
  void buildItem(int index);
  [[nodiscard]] ink::FadeGroup* fade() const;
  bool built_ = false;
};

}  // namespace game
