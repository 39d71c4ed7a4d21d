// Raw bytes as an .xlsx file: the reader and the level table conversion refuse or read, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static const std::filesystem::path file = fuzz::scratch("raw.xlsx");
  fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::convertWorkbook(file);
  return 0;
}
