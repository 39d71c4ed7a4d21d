#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/app/Log.h"
#include "game/core/ExcelToJson.h"

namespace fuzz {

/// Stops the process with a message libFuzzer records as a crash, keeping the input that broke the rule.
[[noreturn]] inline void broken(const std::string& rule) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", rule.c_str());
  std::abort();
}

/// Silences the game's log once: a run prints millions of lines otherwise.
inline void quiet() {
  static const bool once = [] {
    ink::Log::setConsole(false);
    return true;
  }();
  (void)once;
}

/// A per-process scratch file in memory-backed storage, rewritten for every input.
inline std::filesystem::path scratch(std::string_view name) {
  std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  return dir / ("inkwall-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name));
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Converts a workbook the way the import path does; a refusal must always say why.
inline void convertWorkbook(const std::filesystem::path& file) {
  std::string error;
  if (auto table = game::readXlsxTable(file, &error)) {
    (void)table->ToString();
  } else if (error.empty()) {
    broken("a refused workbook without a reason");
  }
}

}  // namespace fuzz
