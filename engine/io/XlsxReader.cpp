/*
 * Reads an .xlsx workbook, a zip of XML parts, into sheets of cell texts. readXlsx() calls
 * readWorkbook(), which opens a Package, finds the workbook part, loads its relationships and the
 * shared strings, and then turns each worksheet into an XlsxSheet with readSheet(). That order
 * matters, since sheets are located through relationships and a text cell may hold just an index
 * into the shared strings. Bad input throws through fail(), and readXlsx() turns that into an
 * error without partial sheets. One Package and one cell allowance serve the whole workbook, so
 * the size limits count across its sheets.
 */
#include "engine/io/XlsxReader.h"

#include <zip.h>

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>

#include "engine/app/Log.h"
#include "engine/app/SharedLibrary.h"

namespace ink {
namespace {

constexpr std::string_view kTag = "XLSX";
// The grid of the format: rows and columns count from 1, and column 16384 is "XFD".
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

// Thrown only inside this file; readXlsx turns it into an error result.
struct ReadError {
  std::string message;
};

// Builds "file: part: what", or "file: what" when the problem concerns the archive as a whole and
// part is empty.
[[noreturn]] void fail(const std::string& file, std::string_view part, std::string_view what) {
  std::string message = file;
  if (!part.empty()) message.append(": ").append(part);
  message.append(": ").append(what);
  throw ReadError{std::move(message)};
}

// libzip (and OpenSSL's libcrypto with it) is opened at the first workbook read: only the import
// command reads one, and libcrypto alone is thousands of symbol bindings at every start.
struct ZipApi {
  decltype(&::zip_discard) zip_discard = nullptr;
  decltype(&::zip_error_fini) zip_error_fini = nullptr;
  decltype(&::zip_error_init_with_code) zip_error_init_with_code = nullptr;
  decltype(&::zip_error_strerror) zip_error_strerror = nullptr;
  decltype(&::zip_fclose) zip_fclose = nullptr;
  decltype(&::zip_file_strerror) zip_file_strerror = nullptr;
  decltype(&::zip_fopen_index) zip_fopen_index = nullptr;
  decltype(&::zip_fread) zip_fread = nullptr;
  decltype(&::zip_name_locate) zip_name_locate = nullptr;
  decltype(&::zip_open) zip_open = nullptr;
  decltype(&::zip_stat_index) zip_stat_index = nullptr;
  decltype(&::zip_stat_init) zip_stat_init = nullptr;
  decltype(&::zip_strerror) zip_strerror = nullptr;
  bool ok = false;
};

// Loaded once and all or nothing: a single missing symbol leaves ok false. The Package constructor
// tests ok before its first libzip call, so the other users of the table need no test of their
// own.
const ZipApi& zipLib() {
  static const ZipApi api = [] {
    ZipApi a;
    SharedLibrary lib("libzip.so.4", "no workbook can be read");
    a.ok = lib.loaded() && lib.bind(a.zip_discard, "zip_discard") &&
           lib.bind(a.zip_error_fini, "zip_error_fini") &&
           lib.bind(a.zip_error_init_with_code, "zip_error_init_with_code") &&
           lib.bind(a.zip_error_strerror, "zip_error_strerror") &&
           lib.bind(a.zip_fclose, "zip_fclose") &&
           lib.bind(a.zip_file_strerror, "zip_file_strerror") &&
           lib.bind(a.zip_fopen_index, "zip_fopen_index") &&
           lib.bind(a.zip_fread, "zip_fread") &&
           lib.bind(a.zip_name_locate, "zip_name_locate") &&
           lib.bind(a.zip_open, "zip_open") &&
           lib.bind(a.zip_stat_index, "zip_stat_index") &&
           lib.bind(a.zip_stat_init, "zip_stat_init") &&
           lib.bind(a.zip_strerror, "zip_strerror");
    return a;
  }();
  return api;
}

// Discarding closes the archive without writing anything back, which suits one opened read-only.
struct ZipCloser {
  void operator()(zip_t* archive) const { zipLib().zip_discard(archive); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* entry) const { zipLib().zip_fclose(entry); }
};

// Gives access to the parts of one open archive. The archive is owned from a successful open until
// destruction, and the count of inflated bytes runs on over every part read, so one Package should
// serve a whole workbook.
class Package {
 public:
  explicit Package(std::string file) : file_(std::move(file)) {
    if (!zipLib().ok) fail(file_, "", "cannot open: libzip cannot be loaded");
    int code = 0;
    zip_t* archive = zipLib().zip_open(file_.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
      if (code == ZIP_ER_NOENT) fail(file_, "", "file not found");
      if (code == ZIP_ER_NOZIP) fail(file_, "", "not a zip archive");
      zip_error_t error;
      // libzip reports a failed open as a bare code because there is no archive to ask for the
      // text. The error object exists to translate it, and the text must be copied before
      // zip_error_fini() releases it.
      zipLib().zip_error_init_with_code(&error, code);
      std::string what = std::string("cannot open: ") + zipLib().zip_error_strerror(&error);
      zipLib().zip_error_fini(&error);
      fail(file_, "", what);
    }
    archive_.reset(archive);
  }

  [[nodiscard]] const std::string& file() const { return file_; }

  [[nodiscard]] bool has(const std::string& part) const {
    // Part names are case-insensitive in the package format.
    return zipLib().zip_name_locate(archive_.get(), part.c_str(), ZIP_FL_NOCASE) >= 0;
  }

  /// Whole uncompressed part; throws when missing, unreadable or over the size limit.
  [[nodiscard]] std::string read(const std::string& part) const {
    zip_int64_t index = zipLib().zip_name_locate(archive_.get(), part.c_str(), ZIP_FL_NOCASE);
    if (index < 0) fail(file_, part, "missing part");
    zip_stat_t st;
    zipLib().zip_stat_init(&st);
    if (zipLib().zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0) {
      fail(file_, part, zipLib().zip_strerror(archive_.get()));
    }
    // Refuses an openly oversized part before a byte is inflated, and bounds the reserve() below.
    // The size counts just when its valid bit is set.
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > kMaxXlsxPartBytes) tooBig(part);
    // The holder closes the entry on every way out, including the exceptions thrown by fail() in
    // the loop.
    std::unique_ptr<zip_file_t, ZipFileCloser> entry(
        zipLib().zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry) fail(file_, part, zipLib().zip_strerror(archive_.get()));
    std::string bytes;
    if ((st.valid & ZIP_STAT_SIZE) != 0) bytes.reserve(static_cast<std::size_t>(st.size));
    char buffer[65536];
    while (true) {
      zip_int64_t got = zipLib().zip_fread(entry.get(), buffer, sizeof buffer);
      if (got < 0) fail(file_, part, zipLib().zip_file_strerror(entry.get()));
      if (got == 0) break;
      // The stored size may lie, so the limit is enforced on the bytes actually inflated.
      if (bytes.size() + static_cast<std::size_t>(got) > kMaxXlsxPartBytes) tooBig(part);
      // Many parts just under the part limit must not add up to an unbounded read either.
      inflated_ += static_cast<std::uint64_t>(got);
      if (inflated_ > kMaxXlsxWorkbookBytes) {
        fail(file_, part, "workbook holds more than " + std::to_string(kMaxXlsxWorkbookBytes) + " bytes uncompressed");
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }

  /// Parses a part as XML; throws on malformed text.
  void readXml(const std::string& part, pugi::xml_document& doc) const {
    std::string bytes = read(part);
    // Keep whitespace-only text such as <t xml:space="preserve"> </t>.
    auto parsed = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
      fail(file_, part,
           std::string("malformed XML (") + parsed.description() + " at offset " + std::to_string(parsed.offset) + ")");
    }
  }

 private:
  [[noreturn]] void tooBig(const std::string& part) const {
    fail(file_, part, "part is larger than " + std::to_string(kMaxXlsxPartBytes) + " bytes uncompressed");
  }

  std::string file_;
  std::unique_ptr<zip_t, ZipCloser> archive_;
  // Bytes inflated by all read() calls so far; never reset, so a part read twice counts twice.
  // Mutable because read() is const.
  mutable std::uint64_t inflated_ = 0;
};

// Writers may prefix every element ("x:sheet"), so names are compared without the prefix.
std::string_view localName(const char* name) {
  std::string_view view(name);
  auto colon = view.rfind(':');
  return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

// Finds the first direct child element of that name, or a null node. Looking in a null node finds
// nothing, so calls can be nested without a test at each level.
pugi::xml_node child(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && localName(c.name()) == local) return c;
  }
  return {};
}

// Visits direct children in document order. An exception from fn ends the walk and passes to the
// caller, which is how a bad cell stops the whole read.
template <typename Fn>
void forEachChild(pugi::xml_node node, std::string_view local, Fn&& fn) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && localName(c.name()) == local) fn(c);
  }
}

pugi::xml_attribute attribute(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    std::string_view name(a.name());
    // A namespace declaration such as xmlns:r has the local name "r" and would otherwise be taken
    // for the "r" attribute that holds a cell reference.
    if (name.starts_with("xmlns")) continue;
    if (localName(a.name()) == local) return a;
  }
  return {};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Three bytes are enough, since the four hex digits of an escape reach at most 0xFFFF. For
// example, 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. The caller must keep surrogates out.
void appendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Excel stores characters XML cannot carry as "_xHHHH_" (and a literal "_x" as "_x005F_x").
std::string decodeEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape is seven characters long, so index i + 6 must exist before it is read.
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      unsigned cp = 0;
      bool hex = true;
      for (std::size_t k = 2; k < 6; ++k) {
        int d = hexDigit(text[i + k]);
        if (d < 0) hex = false;
        cp = cp * 16 + static_cast<unsigned>(d < 0 ? 0 : d);
      }
      // A lone surrogate has no UTF-8 form, so such an escape stays as written.
      if (hex && (cp < 0xD800 || cp > 0xDFFF)) {
        appendUtf8(out, cp);
        // Skips six characters and the loop's own step skips the seventh. Decoded output is not
        // scanned again: "_x005F_x000D_" yields the literal text "_x000D_" and no carriage return.
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A string item is either one <t> or rich-text runs <r><t>; phonetic <rPh> runs are not part of the text.
std::string stringItemText(pugi::xml_node item) {
  std::string text;
  if (auto t = child(item, "t")) text += t.child_value();
  forEachChild(item, "r", [&](pugi::xml_node run) {
    if (auto t = child(run, "t")) text += t.child_value();
  });
  // Decoding comes after the runs are joined, so an escape split between two runs is still
  // recognised.
  return decodeEscapes(text);
}

// The target is a resolved part name from the root of the package, without a leading slash, ready
// for Package::read().
struct Relationship {
  std::string type;
  std::string target;
};

// Keeps the trailing slash so that names can be appended directly: "xl/workbook.xml" gives "xl/",
// and a part at the root gives an empty string.
std::string directoryOf(const std::string& part) {
  auto slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Resolves a relationship target against the folder of its source part, folding "." and "..".
std::string resolveTarget(const std::string& baseDir, const std::string& target) {
  // A leading slash means the package root, so the base is ignored. With base "xl/",
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and "../docProps/app.xml" becomes
  // "docProps/app.xml".
  std::string joined = target.starts_with('/') ? target.substr(1) : baseDir + target;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= joined.size()) {
    auto slash = joined.find('/', start);
    if (slash == std::string::npos) slash = joined.size();
    std::string segment = joined.substr(start, slash - start);
    if (segment == "..") {
      // A ".." at the root has nothing to remove and is dropped, so the result cannot climb above
      // the package.
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(std::move(segment));
    }
    start = slash + 1;
  }
  std::string out;
  for (const auto& s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

// Maps relationship ids to their type and resolved target. The part must exist, as readXml()
// throws otherwise; a repeated id keeps the last entry, and absent attributes read as empty
// strings.
std::unordered_map<std::string, Relationship> readRelationships(const Package& pkg, const std::string& relsPart,
                                                                const std::string& sourceDir) {
  pugi::xml_document doc;
  pkg.readXml(relsPart, doc);
  std::unordered_map<std::string, Relationship> rels;
  forEachChild(child(doc, "Relationships"), "Relationship", [&](pugi::xml_node rel) {
    // An external target is an address outside the archive, not a part name, and must not be
    // resolved as one.
    if (std::string_view(rel.attribute("TargetMode").value()) == "External") return;
    rels[rel.attribute("Id").value()] = {rel.attribute("Type").value(),
                                         resolveTarget(sourceDir, rel.attribute("Target").value())};
  });
  return rels;
}

std::string findWorkbookPart(const Package& pkg) {
  const std::string fallback = "xl/workbook.xml";
  if (!pkg.has("_rels/.rels")) return fallback;
  for (const auto& [id, rel] : readRelationships(pkg, "_rels/.rels", "")) {
    // Just the end of the type is compared, because the strict and transitional forms of the
    // format use different prefixes before it.
    if (rel.type.ends_with("/officeDocument")) return rel.target;
  }
  return fallback;
}

std::vector<std::string> readSharedStrings(const Package& pkg, const std::string& part) {
  pugi::xml_document doc;
  pkg.readXml(part, doc);
  std::vector<std::string> strings;
  // Cells refer to strings by position, so an empty item must be stored too; leaving it out would
  // shift every later index.
  forEachChild(child(doc, "sst"), "si", [&](pugi::xml_node si) { strings.push_back(stringItemText(si)); });
  return strings;
}

// Succeeds only if the whole text is a number that fits. "12x" fails although 12 has already been
// written, so callers must not use value after false. A minus sign is accepted, which is why
// callers check the range themselves.
bool parseInt(std::string_view text, long long& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "AB12" -> row 12, col 28; false for anything else or outside the sheet grid.
bool parseCellRef(std::string_view ref, int& row, int& col) {
  std::size_t i = 0;
  long long c = 0;
  for (; i < ref.size(); ++i) {
    char ch = ref[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch < 'A' || ch > 'Z') break;
    // Letters are digits in base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28. Testing the limit
    // inside the loop also keeps a long run of letters from overflowing c.
    c = c * 26 + (ch - 'A' + 1);
    if (c > kMaxCols) return false;
  }
  // from_chars would accept a sign, so the row part must start with a digit.
  if (i == 0 || i == ref.size() || ref[i] < '0' || ref[i] > '9') return false;
  long long r = 0;
  if (!parseInt(ref.substr(i), r) || r < 1 || r > kMaxRows) return false;
  // Both outputs are written only after every check has passed, so a bad reference leaves row and
  // col as they were.
  row = static_cast<int>(r);
  col = static_cast<int>(c);
  return true;
}

// Integral numbers read as integers ("12.0" -> "12"); anything else keeps its stored text.
std::string numberText(std::string_view stored) {
  double value = 0;
  auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  // from_chars also accepts "inf" and "nan", which could not be converted to an integer.
  if (ec != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value)) return std::string(stored);
  // Below 1e15 a double holds every integer exactly, so the conversion loses no digits and cannot
  // overflow long long.
  if (std::trunc(value) != value || std::fabs(value) >= 1e15) return std::string(stored);
  return std::to_string(static_cast<long long>(value));
}

// Reverse of parseCellRef(), for error messages. There is no zero digit, hence the c - 1: column
// 28 gives B from 27 % 26 = 1, then 27 / 26 = 1 gives A, so row 12 reads "AB12".
std::string refName(int row, int col) {
  std::string letters;
  for (int c = col; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

// Turns one worksheet part into a sparse map of texts keyed by row and column. The caller's
// cellsLeft is reduced here and carries over to the next sheet.
XlsxSheet readSheet(const Package& pkg, const std::string& part, std::string name,
                    const std::vector<std::string>& shared, std::size_t& cellsLeft) {
  pugi::xml_document doc;
  pkg.readXml(part, doc);
  XlsxSheet sheet;
  sheet.name = std::move(name);
  int row = 0;
  forEachChild(child(child(doc, "worksheet"), "sheetData"), "row", [&](pugi::xml_node rowNode) {
    // Rows and cells without an "r" attribute follow the previous one.
    if (auto r = attribute(rowNode, "r")) {
      long long n = 0;
      if (!parseInt(r.value(), n) || n < 1 || n > kMaxRows) {
        fail(pkg.file(), part, std::string("bad row number '") + r.value() + "'");
      }
      row = static_cast<int>(n);
    } else if (++row > kMaxRows) {
      fail(pkg.file(), part, "too many rows");
    }
    int col = 0;
    forEachChild(rowNode, "c", [&](pugi::xml_node c) {
      if (auto r = attribute(c, "r")) {
        // The reference sets both numbers: a cell's own row wins over that of its row element, and
        // what follows without a reference counts on from there.
        if (!parseCellRef(r.value(), row, col)) {
          fail(pkg.file(), part, std::string("bad cell reference '") + r.value() + "'");
        }
      } else if (++col > kMaxCols) {
        fail(pkg.file(), part, "too many columns in row " + std::to_string(row));
      }
      std::string_view type = attribute(c, "t").value();
      std::string_view stored = child(c, "v").child_value();
      std::string text;
      if (type == "s") {
        long long index = -1;
        if (!parseInt(stored, index) || index < 0 || index >= static_cast<long long>(shared.size())) {
          fail(pkg.file(), part,
               "cell " + refName(row, col) + ": shared string index '" + std::string(stored) + "' out of range (" +
                   std::to_string(shared.size()) + " strings)");
        }
        text = shared[static_cast<std::size_t>(index)];
      } else if (type == "inlineStr") {
        auto is = child(c, "is");
        // Falls back to the <v> text when an inline string has no <is> element.
        text = is ? stringItemText(is) : decodeEscapes(stored);
      } else if (type == "b") {
        text = stored == "1" ? "TRUE" : stored == "0" ? "FALSE" : std::string(stored);
      } else if (type == "str") {
        text = decodeEscapes(stored);
      } else if (type.empty() || type == "n") {
        text = numberText(stored);
      } else {
        // Errors ("e") and ISO dates ("d") keep their stored text.
        text = std::string(stored);
      }
      // Empty cells are not stored. They neither use up the allowance nor extend lastRow and
      // lastCol, though col has already moved on for the next cell.
      if (text.empty()) return;
      const bool added = sheet.cells.insert_or_assign({row, col}, std::move(text)).second;
      // A repeated reference overwrites the earlier text and is not counted again. The test sees
      // the value before the decrement, so exactly kMaxXlsxCells cells pass and the next one
      // fails.
      if (added && cellsLeft-- == 0) {
        fail(pkg.file(), part, "workbook holds more than " + std::to_string(kMaxXlsxCells) + " cells");
      }
      if (row > sheet.lastRow) sheet.lastRow = row;
      if (col > sheet.lastCol) sheet.lastCol = col;
    });
  });
  return sheet;
}

// Does the whole read and either returns every worksheet in workbook order or throws.
std::vector<XlsxSheet> readWorkbook(const std::string& file) {
  Package pkg(file);
  const std::string workbookPart = findWorkbookPart(pkg);
  pugi::xml_document workbook;
  pkg.readXml(workbookPart, workbook);
  const std::string baseDir = directoryOf(workbookPart);
  // The format keeps a part's relationships in a _rels folder beside it: "xl/workbook.xml" leads
  // to "xl/_rels/workbook.xml.rels".
  const std::string relsPart = baseDir + "_rels/" + workbookPart.substr(baseDir.size()) + ".rels";
  auto rels = readRelationships(pkg, relsPart, baseDir);

  std::vector<std::string> shared;
  std::string sharedPart;
  for (const auto& [id, rel] : rels) {
    if (rel.type.ends_with("/sharedStrings")) sharedPart = rel.target;
  }
  // Some writers omit the relationship but still ship the usual part.
  if (sharedPart.empty() && pkg.has(baseDir + "sharedStrings.xml")) sharedPart = baseDir + "sharedStrings.xml";
  // Has to happen before any sheet is read. A workbook without this part leaves the list empty,
  // and then any cell of type "s" is reported as out of range.
  if (!sharedPart.empty()) shared = readSharedStrings(pkg, sharedPart);

  auto sheetsNode = child(child(workbook, "workbook"), "sheets");
  if (!sheetsNode) fail(file, workbookPart, "no <sheets> element");
  std::vector<XlsxSheet> sheets;
  std::size_t cellsLeft = kMaxXlsxCells;
  // Part name -> the sheet that read it; real workbooks never point two sheets at one part.
  std::unordered_map<std::string, std::string> readParts;
  forEachChild(sheetsNode, "sheet", [&](pugi::xml_node s) {
    std::string name = s.attribute("name").value();
    // This attribute normally carries a namespace prefix, as in "r:id", so it is found by local
    // name, unlike the plain "name" above.
    std::string id = attribute(s, "id").value();
    auto rel = rels.find(id);
    if (rel == rels.end()) {
      fail(file, workbookPart, "sheet '" + name + "' refers to unknown relationship '" + id + "'");
    }
    // Chart and dialog sheets hold no cells.
    if (!rel->second.type.ends_with("/worksheet")) {
      Log::info(kTag, file + ": skipping non-worksheet sheet '" + name + "'");
      return;
    }
    // The map takes a copy of the name, so the original can still be moved into readSheet() below.
    auto [first, fresh] = readParts.emplace(rel->second.target, name);
    if (!fresh) {
      fail(file, workbookPart, "sheets '" + first->second + "' and '" + name + "' share the part " + rel->second.target);
    }
    sheets.push_back(readSheet(pkg, rel->second.target, std::move(name), shared, cellsLeft));
  });
  return sheets;
}

}  // namespace

// A cell that was not stored reads as empty text, so callers cannot tell it from a blank one. Rows
// and columns count from 1.
std::string XlsxSheet::cell(int row, int col) const {
  auto it = cells.find({row, col});
  return it == cells.end() ? std::string() : it->second;
}

// Failures inside readWorkbook() come back as ok == false with a message, which is also logged. ok
// is set last, after the sheets are in place.
XlsxResult readXlsx(const std::filesystem::path& file) {
  XlsxResult result;
  std::string name = file.string();
  try {
    result.sheets = readWorkbook(name);
    result.ok = true;
  } catch (const ReadError& e) {
    result.error = e.message;
  } catch (const std::exception& e) {
    result.error = name + ": " + e.what();
  } catch (...) {
    result.error = name + ": unexpected failure";
  }
  if (!result.ok) {
    result.sheets.clear();
    Log::error(kTag, result.error);
  }
  return result;
}

// Accepts 1 to 128 characters from a fixed ASCII set. "level 1.xlsx" passes; "a/b.xlsx" fails on
// the slash, and ".." fails on its leading dot. Bytes of non-ASCII letters are refused too.
bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

}  // namespace ink
