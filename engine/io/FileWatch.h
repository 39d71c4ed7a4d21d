#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace ink {

/// Notices that a file changed by comparing its modification time and size, looked at no more than
/// once per `interval` seconds (a stat call; the file is never read here).
class FileWatch {
 public:
  explicit FileWatch(std::filesystem::path file, double interval = 1.0);

  /// Advances the watch by `seconds`; true when the file was looked at and differs from the last look
  /// (appearing and disappearing count as changes).
  bool changed(double seconds);
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  [[nodiscard]] std::optional<Stamp> look() const;

  std::filesystem::path file_;
  double interval_;
  double waited_ = 0;
  std::optional<Stamp> last_;
};

}  // namespace ink
