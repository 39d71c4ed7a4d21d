#pragma once
#include "engine/core/Component.h"

namespace game {

/// A hive on the board. In level mode 1 it is solid, shows its knock marker and marks, and releases
/// its own bees through the battle controller the first time something touches it.
class beeHive : public ink::Component {
 public:
  /// Delay between the marks showing one after the other (level mode 1).
  static constexpr float kMarkInterval = 0.2f;

  ~beeHive() override;

  /// The hive has already released its bees (level mode 1).
  bool isOut = false;

 protected:
  void start() override;
  void onContactBegin(const ink::Contact& contact) override;

 private:
  /// Child 0 of the picture (child 0): the knock marker.
  [[nodiscard]] ink::Object* marker() const;
  /// Child 1: the group of marks.
  [[nodiscard]] ink::Object* marks() const;
};

}  // namespace game
