// Raw bytes as an .xlsx file: the reader and the level table conversion refuse or read, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/XlsxReader.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/ExcelToJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static const std::filesystem::path file = fuzz::scratch("raw.xlsx");
  fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
  if (auto table = game::readXlsxTable(file, &error)) {
    (void)table->ToString();
  } else if (error.empty()) {
    fuzz::broken("a refused workbook without a reason");
  }
  return 0;
}
