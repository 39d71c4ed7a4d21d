/*
 * Compares stamps of one file over time: the constructor takes the first look, and a later look
 * that differs is reported once and becomes the new baseline.
 */
#include "engine/io/FileWatch.h"

#include <utility>

namespace ink {

FileWatch::FileWatch(std::filesystem::path file, double interval)
    : file_(std::move(file)), interval_(interval), last_(look()) {}

std::optional<FileWatch::Stamp> FileWatch::look() const {
  std::error_code ec;
  Stamp s;
  s.time = std::filesystem::last_write_time(file_, ec);
  if (ec) return std::nullopt;
  s.size = std::filesystem::file_size(file_, ec);
  if (ec) return std::nullopt;
  return s;
}

bool FileWatch::changed(double seconds) {
  waited_ += seconds;
  if (waited_ < interval_) return false;
  // Surplus time is dropped, not carried over.
  waited_ = 0;
  std::optional<Stamp> now = look();
  if (now == last_) return false;
  last_ = now;
  return true;
}

}  // namespace ink
