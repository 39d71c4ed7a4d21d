#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Component.h"
#include "engine/io/FileWatch.h"

namespace game {

/// The level designer's loop: watches the table file of one level mode and, when it changes, loads it
/// and restarts `level`. An edit with problems logs them ("FILE:ROW:FIELD: message") and keeps the
/// last good table, so the level in play goes on.
class LevelReload : public ink::Component {
 public:
  int mode = 0;
  int level = 1;
  std::filesystem::path file;
  /// Seconds between looks at the file.
  double interval = 1.0;

  /// Loads the file now; true when the table was replaced and the level restarted.
  bool reload();

 protected:
  void start() override;
  void update(float dt) override;

 private:
  std::unique_ptr<ink::FileWatch> watch_;
};

}  // namespace game
