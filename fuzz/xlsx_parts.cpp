// XML parts inside a well-formed zip: the input picks which parts exist and fills them.
#include <fuzzer/FuzzedDataProvider.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace {

// The parts a reader looks for; a few inputs also rename one to reach the lookups by other names.
const char* const kPartNames[] = {
    "[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
    "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml", "xl/styles.xml",
};

bool writeZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& parts) {
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static const std::filesystem::path file = fuzz::scratch("parts.xlsx");
  FuzzedDataProvider in(data, size);
  std::vector<std::pair<std::string, std::string>> parts;
  for (const char* name : kPartNames) {
    if (!in.ConsumeBool()) continue;
    std::string partName = in.ConsumeProbability<float>() < 0.05f ? in.ConsumeRandomLengthString(32) : name;
    if (partName.empty()) partName = name;
    parts.emplace_back(std::move(partName), in.ConsumeRandomLengthString(8192));
  }
  if (!writeZip(file, parts)) return 0;
  fuzz::convertWorkbook(file);
  return 0;
}
