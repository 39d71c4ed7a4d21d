#pragma once
#include <string>

namespace game {

/// Records the first time each report (page, name, type) is made, in DataManager::ReportHad, and
/// asks for the rating dialog (Platform_SDK::onShowScoreUI) the first time level 4 and level 16 of
/// mode 0 are started. Types "2" and "3" (video outcomes) are not recorded.
void saveFirstReport(const std::string& page, const std::string& name, const std::string& type);
/// True for the reports whose first time opens the rating dialog.
[[nodiscard]] bool opensRating(const std::string& name);

}  // namespace game
