/*
 * Tests the .xlsx reader on three kinds of input: workbooks written by libxlsxwriter, small
 * packages zipped from hand-written XML, and missing or broken files. A test writes its file into
 * its own temporary folder, calls readXlsx() and compares sheets, cells and used range, or the
 * error text and its log record. writeZip() and the XML helpers build the hand-made packages, and
 * expectCells() compares the cells. The last test covers the separate check on plain file names.
 */
#include "engine/io/XlsxReader.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Log.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using Parts = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// The first piece ends in a space because the two are joined into one run of attributes.
constexpr const char* kMainNs =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// Writes the parts as one zip, replacing an existing file. It returns void because the ASSERT
// macros need that; a failure ends this function but not the test that called it.
void writeZip(const fs::path& file, const Parts& parts) {
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr) << "zip_open failed: " << code;
  for (const auto& [name, content] : parts) {
    // The buffers stay alive in `parts` until zip_close has written them.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0) << name;
  }
  // libzip writes the file here, so write errors show up at this point. A failed close keeps the
  // archive open, so its error text can still be read.
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

// The values are pasted in unescaped, so they must not hold quotes or other characters that XML
// reserves.
std::string relationship(const std::string& id, const std::string& type, const std::string& target) {
  return R"(<Relationship Id=")" + id + R"(" Type=")" + kRelBase + type + R"(" Target=")" + target + R"("/>)";
}

std::string relationships(const std::string& body) {
  return R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + body +
         "</Relationships>";
}

std::string sheetXml(const std::string& rows) {
  return std::string("<worksheet ") + kMainNs + "><sheetData>" + rows + "</sheetData></worksheet>";
}

// Smallest package a reader needs: one sheet "Data", plus shared strings when given.
Parts onePackage(const std::string& sheet, const std::string& sharedStrings = "") {
  std::string rels = relationship("rId1", "worksheet", "worksheets/sheet1.xml");
  // The bad-input cases edit this list by position: the workbook is at 0 and the sheet at 1.
  // There's no _rels/.rels, so the reader has to find xl/workbook.xml without it.
  Parts parts = {
      {"xl/workbook.xml", std::string("<workbook ") + kMainNs +
                              R"(><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/worksheets/sheet1.xml", sheet}};
  if (!sharedStrings.empty()) {
    rels += relationship("rId2", "sharedStrings", "sharedStrings.xml");
    parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
  }
  // Added once `rels` is complete, and kept last because one bad-input case removes it with
  // pop_back().
  parts.emplace_back("xl/_rels/workbook.xml.rels", relationships(rels));
  return parts;
}

struct Expected {
  int row;
  int col;
  std::string text;
};

void expectCells(const XlsxSheet& sheet, const std::vector<Expected>& cells) {
  for (const auto& c : cells) {
    EXPECT_EQ(sheet.cell(c.row, c.col), c.text) << sheet.name << " row " << c.row << " col " << c.col;
  }
  // Nothing beyond the listed cells: empty and styled-only cells are not stored.
  EXPECT_EQ(sheet.cells.size(), cells.size()) << sheet.name;
}

class XlsxReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setConsole(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id keep apart tests and runs that share the temporary folder.
    dir_ = fs::temp_directory_path() /
           ("inkwall-xlsx-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    Log::setConsole(true);
  }
  [[nodiscard]] fs::path path(const std::string& name) const { return dir_ / name; }

  fs::path dir_;
};

TEST_F(XlsxReaderTest, ReadsEveryValueKindWrittenByLibxlsxwriter) {
  const fs::path file = path("values.xlsx");
  lxw_workbook* wb = workbook_new(file.c_str());
  ASSERT_NE(wb, nullptr);
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Levels");
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  // libxlsxwriter rows/cols are 0-based.
  worksheet_write_string(ws, 0, 0, "name", nullptr);
  worksheet_write_string(ws, 0, 1, "ice & <snow>", nullptr);
  worksheet_write_string(ws, 1, 0, "name", nullptr);
  worksheet_write_number(ws, 1, 1, 9.0, nullptr);
  worksheet_write_number(ws, 1, 2, -3, nullptr);
  worksheet_write_number(ws, 1, 3, 2.5, nullptr);
  worksheet_write_number(ws, 1, 4, 1e20, nullptr);
  worksheet_write_boolean(ws, 2, 0, 1, nullptr);
  worksheet_write_boolean(ws, 2, 2, 0, nullptr);
  lxw_rich_string_tuple boldPart = {bold, const_cast<char*>("bold")};
  lxw_rich_string_tuple plainPart = {nullptr, const_cast<char*>(" plain")};
  lxw_rich_string_tuple* rich[] = {&boldPart, &plainPart, nullptr};
  worksheet_write_rich_string(ws, 3, 0, rich, nullptr);
  // The reader doesn't calculate: it returns the result stored beside the formula, here AB.
  worksheet_write_formula_str(ws, 3, 1, "=\"A\"&\"B\"", nullptr, "AB");
  worksheet_write_string(ws, 4, 27, "far", nullptr);
  // A styled blank cell beyond the values must not widen the used range.
  worksheet_write_blank(ws, 9, 30, bold);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  auto result = readXlsx(file);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.sheets.size(), 1u);
  const XlsxSheet& sheet = result.sheets[0];
  EXPECT_EQ(sheet.name, "Levels");
  EXPECT_EQ(sheet.lastRow, 5);
  // Column 27 counted from 0 is 28 counted from 1. The styled blank at row 10, column 31 counts
  // for neither limit.
  EXPECT_EQ(sheet.lastCol, 28);
  expectCells(sheet, {{1, 1, "name"},
                      {1, 2, "ice & <snow>"},
                      {2, 1, "name"},
                      {2, 2, "9"},
                      {2, 3, "-3"},
                      {2, 4, "2.5"},
                      {2, 5, "1E+20"},
                      {3, 1, "TRUE"},
                      {3, 3, "FALSE"},
                      {4, 1, "bold plain"},
                      {4, 2, "AB"},
                      {5, 28, "far"}});
  EXPECT_EQ(sheet.cell(3, 2), "");
  EXPECT_EQ(sheet.cell(10, 31), "");
  EXPECT_EQ(sheet.cell(0, 0), "");
}

TEST_F(XlsxReaderTest, SheetsComeInWorkbookOrderWithNames) {
  const fs::path file = path("order.xlsx");
  lxw_workbook* wb = workbook_new(file.c_str());
  ASSERT_NE(wb, nullptr);
  worksheet_write_string(workbook_add_worksheet(wb, "Zeta"), 0, 0, "z", nullptr);
  workbook_add_worksheet(wb, "Empty one");
  worksheet_write_number(workbook_add_worksheet(wb, "Alpha"), 1, 1, 7, nullptr);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  auto result = readXlsx(file);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.sheets.size(), 3u);
  EXPECT_EQ(result.sheets[0].name, "Zeta");
  expectCells(result.sheets[0], {{1, 1, "z"}});
  EXPECT_EQ(result.sheets[1].name, "Empty one");
  // A sheet without cells is kept, with 0 for both limits since positions start at 1.
  EXPECT_EQ(result.sheets[1].lastRow, 0);
  EXPECT_EQ(result.sheets[1].lastCol, 0);
  expectCells(result.sheets[1], {});
  EXPECT_EQ(result.sheets[2].name, "Alpha");
  expectCells(result.sheets[2], {{2, 2, "7"}});
  EXPECT_EQ(result.sheets[2].lastRow, 2);
  EXPECT_EQ(result.sheets[2].lastCol, 2);
}

// Order must follow <sheets>, not part names; targets may be absolute; element prefixes vary by writer.
TEST_F(XlsxReaderTest, HandBuiltPackageResolvesTargetsOrderAndPrefixes) {
  const fs::path file = path("hand.xlsx");
  // The workbook sits in book/ and is found through _rels/.rels. The target sheets/a.xml is
  // relative to the workbook's folder and becomes book/sheets/a.xml, while /book/sheets/b.xml
  // starts at the package root. The chart sheet's part isn't in the zip at all.
  writeZip(file, {
      {"_rels/.rels", relationships(relationship("rId1", "officeDocument", "/book/main.xml"))},
      {"book/main.xml", std::string("<workbook ") + kMainNs + "><sheets>" +
                            R"(<sheet name="Second" sheetId="2" r:id="rB"/>)" +
                            R"(<sheet name="Chart" sheetId="3" r:id="rC"/>)" +
                            R"(<sheet name="First" sheetId="1" r:id="rA"/>)" + "</sheets></workbook>"},
      {"book/_rels/main.xml.rels",
       relationships(relationship("rA", "worksheet", "sheets/a.xml") +
                     relationship("rB", "worksheet", "/book/sheets/b.xml") +
                     relationship("rC", "chartsheet", "charts/c.xml"))},
      {"book/sheets/a.xml", sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")},
      {"book/sheets/b.xml",
       R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
       R"(<x:row r="3"><x:c r="C3" t="inlineStr"><x:is><x:t>prefixed</x:t></x:is></x:c></x:row>)"
       R"(</x:sheetData></x:worksheet>)"},
  });

  auto result = readXlsx(file);
  ASSERT_TRUE(result.ok) << result.error;
  // The chart sheet is skipped, as its relationship isn't of the worksheet type; the other two
  // keep their order.
  ASSERT_EQ(result.sheets.size(), 2u);
  EXPECT_EQ(result.sheets[0].name, "Second");
  expectCells(result.sheets[0], {{3, 3, "prefixed"}});
  EXPECT_EQ(result.sheets[1].name, "First");
  expectCells(result.sheets[1], {{1, 1, "1"}});
}

TEST_F(XlsxReaderTest, InlineStringsAndCellsWithoutReferences) {
  const fs::path file = path("inline.xlsx");
  // A cell without a reference takes the column after the previous cell, and a row without a
  // number follows the previous row: the cell after B2 is in column 3, and the unnumbered row is
  // row 3. The bare cell and the one with empty text take columns 5 and 6 there but aren't stored.
  writeZip(file, onePackage(sheetXml(
                     R"(<row r="2"><c r="B2" t="inlineStr"><is><t>plain</t></is></c>)"
                     R"(<c t="inlineStr"><is><r><t>ri</t></r><r><rPr><b/></rPr><t>ch</t></r></is></c></row>)"
                     R"(<row><c t="inlineStr"><is><t xml:space="preserve">  </t></is></c>)"
                     R"(<c t="inlineStr"><is><t>line_x000D_break</t></is></c>)"
                     R"(<c t="inlineStr"><is><t>_x005F_x0041_</t></is></c>)"
                     R"(<c t="str"><f>A1</f><v>formula</v></c><c/><c t="inlineStr"><is><t></t></is></c></row>)"
                     R"(<row r="7"><c r="AA7" t="inlineStr"><is><t>far</t></is></c></row>)")));

  auto result = readXlsx(file);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.sheets.size(), 1u);
  const XlsxSheet& sheet = result.sheets[0];
  // _x000D_ decodes to a carriage return. _x005F_ decodes to an underscore and the result isn't
  // decoded again, so _x0041_ stays as text instead of turning into A. AA is 26 + 1, column 27.
  expectCells(sheet, {{2, 2, "plain"},
                      {2, 3, "rich"},
                      {3, 1, "  "},
                      {3, 2, "line\rbreak"},
                      {3, 3, "_x0041_"},
                      {3, 4, "formula"},
                      {7, 27, "far"}});
  EXPECT_EQ(sheet.lastRow, 7);
  EXPECT_EQ(sheet.lastCol, 27);
}

TEST_F(XlsxReaderTest, RichSharedStringsJoinRunsWithoutPhonetics) {
  const fs::path file = path("rich.xlsx");
  // Indices count from 0 and A1 asks for the second item, so mixing up the order would show. The
  // rPh texts SO and BI are phonetic hints and must stay out of the result.
  writeZip(file, onePackage(sheetXml(R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" t="s"><v>0</v></c></row>)"),
                            std::string("<sst ") + kMainNs + ">" +
                                R"(<si><t>solo</t><rPh sb="0" eb="1"><t>SO</t></rPh></si>)" +
                                R"(<si><r><t>Bee</t></r><r><rPr><i/></rPr><t xml:space="preserve"> hive</t></r>)" +
                                R"(<rPh sb="0" eb="3"><t>BI</t></rPh></si></sst>)"));

  auto result = readXlsx(file);
  ASSERT_TRUE(result.ok) << result.error;
  expectCells(result.sheets.at(0), {{1, 1, "Bee hive"}, {1, 2, "solo"}});
}

TEST_F(XlsxReaderTest, NumbersBecomeIntegersOnlyWhenExactlyIntegral) {
  // An integral value loses its fraction or exponent: 12.0 becomes 12 and 1E+1 becomes 10. Others
  // keep the stored text, down to the trailing zero of 2.50. 1E+15 is integral too but stays as
  // stored, and so does text that isn't a number, such as abc.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12", "12"},       {"12.0", "12"},   {"1E+1", "10"},      {"-0", "0"},
      {"-4.000", "-4"},   {"2.50", "2.50"}, {"0.1", "0.1"},      {"1E+15", "1E+15"},
      {"999999999999999", "999999999999999"}, {"1.5E+300", "1.5E+300"}, {"abc", "abc"}, {" 3", " 3"},
  };
  std::string row = R"(<row r="1">)";
  // The cells carry no references, so case i lands in column i + 1.
  for (const auto& [stored, expected] : cases) row += "<c><v>" + stored + "</v></c>";
  row += "</row>";
  const fs::path file = path("numbers.xlsx");
  writeZip(file, onePackage(sheetXml(row)));

  auto result = readXlsx(file);
  ASSERT_TRUE(result.ok) << result.error;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(result.sheets.at(0).cell(1, static_cast<int>(i) + 1), cases[i].second) << "stored " << cases[i].first;
  }
}

TEST_F(XlsxReaderTest, BadInputGivesOneLineErrorNamingFileAndPart) {
  const std::string sheet1 = "xl/worksheets/sheet1.xml";
  const std::string goodSheet = sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
  // `write` creates the broken file at the given path; `expected` is a piece of the error text to
  // look for.
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> write;
    std::string expected;
  };
  // In the case beyond the grid, XFE is 24 * 676 + 6 * 26 + 5 = 16385, one past the 16384 columns
  // a sheet can have.
  const std::vector<Case> cases = {
      {"missing file", [](const fs::path&) {}, "file not found"},
      {"not a zip", [](const fs::path& f) { std::ofstream(f) << "just some text, not an archive"; },
       "not a zip archive"},
      {"truncated zip",
       [&](const fs::path& f) {
         writeZip(f, onePackage(goodSheet));
         // A zip keeps its directory at the end, so cutting off the second half removes it.
         fs::resize_file(f, fs::file_size(f) / 2);
       },
       ""},
      {"no workbook", [](const fs::path& f) { writeZip(f, {{"readme.txt", "hi"}}); },
       "xl/workbook.xml: missing part"},
      {"no workbook relationships",
       [&](const fs::path& f) {
         Parts parts = onePackage(goodSheet);
         parts.pop_back();
         writeZip(f, parts);
       },
       "xl/_rels/workbook.xml.rels: missing part"},
      {"corrupt sheet XML", [](const fs::path& f) { writeZip(f, onePackage("<worksheet><sheetData><row>")); },
       sheet1 + ": malformed XML"},
      {"missing sheet part",
       [&](const fs::path& f) {
         Parts parts = onePackage(goodSheet);
         parts.erase(parts.begin() + 1);
         writeZip(f, parts);
       },
       sheet1 + ": missing part"},
      {"unknown sheet relationship",
       [&](const fs::path& f) {
         Parts parts = onePackage(goodSheet);
         parts[0].second = std::string("<workbook ") + kMainNs +
                           R"(><sheets><sheet name="Data" sheetId="1" r:id="rId9"/></sheets></workbook>)";
         writeZip(f, parts);
       },
       "unknown relationship 'rId9'"},
      {"shared string index out of range",
       [](const fs::path& f) {
         writeZip(f, onePackage(sheetXml(R"(<row><c r="C4" t="s"><v>5</v></c></row>)"),
                                "<sst><si><t>only</t></si></sst>"));
       },
       sheet1 + ": cell C4: shared string index '5' out of range (1 strings)"},
      {"shared string without shared strings part",
       [](const fs::path& f) { writeZip(f, onePackage(sheetXml(R"(<row><c r="A1" t="s"><v>0</v></c></row>)"))); },
       "out of range (0 strings)"},
      {"bad cell reference",
       [](const fs::path& f) { writeZip(f, onePackage(sheetXml(R"(<row><c r="1A"><v>1</v></c></row>)"))); },
       sheet1 + ": bad cell reference '1A'"},
      {"column beyond the sheet grid",
       [](const fs::path& f) { writeZip(f, onePackage(sheetXml(R"(<row><c r="XFE1"><v>1</v></c></row>)"))); },
       "bad cell reference 'XFE1'"},
      {"two sheets on one part",
       [&](const fs::path& f) {
         Parts parts = onePackage(goodSheet);
         std::string sheets;
         // The 200 entries share one relationship and so one part; the error is expected to name
         // the first two that clash, S0 and S1.
         for (int i = 0; i < 200; ++i) sheets += R"(<sheet name="S)" + std::to_string(i) + R"(" r:id="rId1"/>)";
         parts[0].second = std::string("<workbook ") + kMainNs + "><sheets>" + sheets + "</sheets></workbook>";
         writeZip(f, parts);
       },
       "xl/workbook.xml: sheets 'S0' and 'S1' share the part xl/worksheets/sheet1.xml"},
      {"oversize part",
       [](const fs::path& f) {
         // The spaces follow complete XML, where they are allowed, so size is the one thing wrong.
         // They fill the limit by themselves, and the XML before them takes the part over it.
         writeZip(f, onePackage(sheetXml("") + std::string(static_cast<std::size_t>(kMaxXlsxPartBytes), ' ')));
       },
       sheet1 + ": part is larger than"},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The distance from the first element is the index of the case, which gives each one its own
    // file. That works because c is a reference into the vector.
    const fs::path file = path("bad-" + std::to_string(&c - cases.data()) + ".xlsx");
    c.write(file);
    // Created after the file is written and anew for each case, so it holds just what readXlsx()
    // logs.
    LogCapture cap;
    XlsxResult result = readXlsx(file);
    EXPECT_FALSE(result.ok);
    // A failed read hands back no sheets, not a partial result.
    EXPECT_TRUE(result.sheets.empty());
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    ASSERT_EQ(cap.records().size(), 1u);
    EXPECT_EQ(cap.records()[0].tag, "XLSX");
    EXPECT_EQ(cap.records()[0].level, LogLevel::Error);
    EXPECT_EQ(cap.records()[0].text, result.error);
  }
}

TEST(IsPlainFileName, AcceptsOnlyNamesThatStayInsideAFolder) {
  // 128 characters pass and 129 don't. Two dots are fine inside a name, but a leading dot isn't,
  // nor are slashes, backslashes, colons, control characters or bytes outside ASCII. The name with
  // a NUL gives its length of 5, as the text would otherwise end at the zero byte.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"levels", true},
      {"World 1 - Bees_v2.xlsx", true},
      {"a..b", true},
      {"x", true},
      {std::string(128, 'a'), true},
      {"", false},
      {".", false},
      {"..", false},
      {".hidden", false},
      {"../up", false},
      {"a/b", false},
      {"a\\b", false},
      {"/abs", false},
      {"C:name", false},
      {std::string(129, 'a'), false},
      {"tab\tname", false},
      {std::string("nul\0x", 5), false},
      {"caf\xC3\xA9", false},
      {"star*", false},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(isPlainFileName(name), expected) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace ink
