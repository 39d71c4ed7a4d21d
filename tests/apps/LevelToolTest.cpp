/*
 * Runs the level tool in process through runLevelTool, with string streams for its two outputs,
 * and compares exit codes and text. The fixture gives each test a directory of its own; small
 * tables are built as JSON text, written there and passed to the tool by path. Codes follow one
 * scheme throughout: 0 for success, 1 for a bad or unreadable file, 2 for wrong arguments. The
 * last two tests leave the fixture's tables: one checks the shipped level files, the other starts
 * the built program through the shell.
 */
#include "apps/LevelTool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "game/core/ExcelToJson.h"
#include "game/core/LevelTable.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int code;
  std::string out, err;
};

// Each call gets fresh streams, so a test can compare the whole output of one command and not just
// look for a part of it.
ToolRun tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = runLevelTool(args, out, err);
  return {code, out.str(), err.str()};
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One level-table row with every member; cells go to x1.. in order.
std::string jsonRow(const std::string& check, const std::string& y, const std::vector<std::string>& cells = {},
                    const std::string& s1 = "", const std::string& s2 = "") {
  // Nothing is escaped, so values must hold no quotes or backslashes. jsonRow("1", "2", {"a"})
  // gives check 1, y 2, x1 "a", and empty strings for x2 to x8, s1 and s2.
  std::string out = R"({"check":")" + check + R"(","y":")" + y + "\"";
  // Missing cells become empty strings and cells past the eighth are dropped, so the row has the
  // same members whatever the caller passes.
  for (size_t c = 0; c < 8; ++c) {
    out += ",\"x" + std::to_string(c + 1) + "\":\"" + (c < cells.size() ? cells[c] : "") + "\"";
  }
  return out + R"(,"s1":")" + s1 + R"(","s2":")" + s2 + "\"}";
}

std::string tableOf(const std::vector<std::string>& rows) {
  std::string out = "{\"dataTable\":[";
  // The comma goes before each row except the first; an empty list gives a valid table with no
  // rows.
  for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
  return out + "]}";
}

class LevelToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The console switch is static and outlives the fixture, so TearDown must turn it back on for
    // the tests that follow.
    ink::Log::setConsole(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id together keep tests that run at the same time in separate processes
    // apart. remove_all then clears what a former process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("inkwall-tool-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed cleanup cannot fail a test that
    // has passed.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    ink::Log::setConsole(true);
  }
  std::string write(const std::string& name, const std::string& text) {
    fs::path file = dir_ / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // path reaches the tool.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  std::string good() {
    // Three rows for two levels: level 1 has board rows 1 and 2, level 2 has board row 1. Only the
    // first row fills s1 and s2.
    return write("good.json", tableOf({jsonRow("1", "1", {"", "", "23/3,1"}, "30", "60"),
                                       jsonRow("1", "2", {"", "", "", "1"}), jsonRow("2", "1", {"1"})}));
  }

  fs::path dir_;
};

TEST_F(LevelToolTest, UsageErrorsExitTwo) {
  // A valid file, so that cases which name it can fail only because of their arguments.
  const std::string file = good();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nope"},
      {"validate"},
      {"validate", "--strict", file},
      {"info"},
      {"info", file, file},
      {"info", "-v", file},
      {"import-xlsx"},
      {"import-xlsx", "a.xlsx"},
      {"import-xlsx", "a.xlsx", "--out"},
      {"import-xlsx", "--out", "b.json"},
      {"import-xlsx", "a.xlsx", "--bogus", "--out", "b.json"},
      {"import-xlsx", "a.xlsx", "c.xlsx", "--out", "b.json"},
  };
  for (const auto& args : cases) {
    ToolRun r = tool(args);
    std::string shown = args.empty() ? "(none)" : args[0] + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_NE(r.err.find("usage: inkwall-level"), std::string::npos) << shown;
    // The usage text belongs to the error stream alone; a caller that pipes the output gets
    // nothing from a wrong call.
    EXPECT_EQ(r.out, "") << shown;
  }
  // The name is relative to the working directory, not to dir_. Several cases name it as their
  // output, so it would appear if arguments were checked only after writing.
  EXPECT_FALSE(fs::exists("b.json"));
}

TEST_F(LevelToolTest, HelpPrintsEveryCommandWithItsOptions) {
  for (const char* word : {"help", "--help", "-h"}) {
    SCOPED_TRACE(word);
    ToolRun r = tool({word});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    for (const char* part : {"validate FILE...", "info FILE", "board FILE LEVEL [--mode M]",
                             "render FILE LEVEL [--mode M] [--stroke \"x,y x,y ...\"] --out FILE.png",
                             "simulate FILE LEVEL --mode M --stroke \"x,y x,y ...\" [--seed N] [--max-seconds T]",
                             "solve FILE LEVEL [--mode M] [--seeds N] [--budget SECONDS]",
                             "pictures [--levels DIR] [--solutions DIR] --out DIR",
                             "import-xlsx FILE.xlsx --out FILE.json", "Exit codes"}) {
      EXPECT_NE(r.out.find(part), std::string::npos) << part << " missing from:\n" << r.out;
    }
  }
}

TEST_F(LevelToolTest, ValidateListsEveryProblemOfEveryFile) {
  const std::string ok = good();
  EXPECT_EQ(tool({"validate", ok}).code, 0);
  EXPECT_EQ(tool({"validate", ok}).out, "");

  // Two faults in different rows: a size without a comma in x2 of the first row, and board row 11
  // where 10 is the highest.
  const std::string bad = write("bad.json", tableOf({jsonRow("1", "1", {"1", "8/2/R/U"}), jsonRow("1", "11", {"1"})}));
  const std::string broken = write("broken.json", "{\"dataTable\": [");
  const std::string missing = (dir_ / "missing.json").string();
  ToolRun r = tool({"validate", ok, bad, missing, broken});
  EXPECT_EQ(r.code, 1);
  // Problems come in the order of the arguments, and the good file adds none. The number after the
  // path is the row counted from 1, or 0 when the problem concerns the whole file.
  const std::string listed = bad + ":1:x2: cell code \"8/2/R/U\": size \"2\" is not \"w,h\"\n" + bad +
                             ":2:y: board row \"11\" is not 1..10\n" + missing + ":0:file: cannot read\n";
  // Only the beginning of the JSON message is compared. The broken text is 15 bytes long, so byte
  // 16 is the place just past its end, where the parser still wanted input.
  EXPECT_TRUE(r.out.starts_with(listed + broken + ":0:json: invalid JSON at byte 16: ")) << r.out;
  // Two lines for the bad table and one each for the missing and the broken file; a JSON message
  // spread over several lines would break this count.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << r.out;
  // A directory is not a table either.
  EXPECT_EQ(tool({"validate", dir_.string()}).out, dir_.string() + ":0:file: cannot read\n");
}

TEST_F(LevelToolTest, InfoCountsRowsLevelsAndHighestLevel) {
  // The row with an empty check counts as a row but not as a level. The remaining rows name 1, 2
  // and 7, which makes three levels, while the highest is 7.
  const std::string file = write("info.json", tableOf({jsonRow("1", "1"), jsonRow("1", "2"), jsonRow("", "1"),
                                                       jsonRow("2", "1"), jsonRow("7", "1"), jsonRow("7", "1")}));
  ToolRun r = tool({"info", file});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "{\"rows\":6,\"levels\":3,\"maxLevel\":7}\n");

  const std::string empty = write("empty.json", "{\"dataTable\":[]}");
  EXPECT_EQ(tool({"info", empty}).out, "{\"rows\":0,\"levels\":0,\"maxLevel\":0}\n");

  const std::string notTable = write("list.json", "[1, 2]");
  r = tool({"info", notTable});
  EXPECT_EQ(r.code, 1);
  // info reports an unusable file on standard output, in the same path:row:column form as
  // validate.
  EXPECT_EQ(r.out, notTable + ":0:dataTable: the top level is not an object\n");
}

TEST_F(LevelToolTest, ImportXlsxWritesWhatTheGameConverts) {
  // With this root, ReadExcel("mode") reads Data/Excel/mode.xlsx below dir_, so the game's
  // converter and the tool work on the same workbook.
  game::ExcelToJson::setRoot(dir_);
  const fs::path sheet = dir_ / "Data" / "Excel" / "mode.xlsx";
  fs::create_directories(sheet.parent_path());
  lxw_workbook* wb = workbook_new(sheet.c_str());
  ASSERT_NE(wb, nullptr);
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Levels");
  const char* header[] = {"check", "y", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "s1", "s2"};
  // Rows and columns count from 0 here: a title in row 0, the column names in row 1, data from row
  // 2.
  worksheet_write_string(ws, 0, 0, "Mode levels", nullptr);
  for (lxw_col_t c = 0; c < 12; ++c) worksheet_write_string(ws, 1, c, header[c], nullptr);
  worksheet_write_number(ws, 2, 0, 1, nullptr);
  worksheet_write_number(ws, 2, 1, 2, nullptr);
  // Column 3 is x2, and columns 10 and 11 below are s1 and s2. The cell is text while its
  // neighbours are numbers, so both kinds pass through the conversion.
  worksheet_write_string(ws, 2, 3, "1", nullptr);
  worksheet_write_number(ws, 2, 10, 30, nullptr);
  worksheet_write_number(ws, 2, 11, 60, nullptr);
  // Closing is what writes the workbook to disk and frees it; neither wb nor ws may be used after
  // this.
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  // The directory "new" does not exist yet, so the import has to create it.
  const fs::path out = dir_ / "new" / "mode.json";
  ToolRun r = tool({"import-xlsx", sheet.string(), "--out", out.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(out), game::ExcelToJson::ReadExcel("mode"));
  EXPECT_EQ(tool({"validate", out.string()}).code, 0);
  EXPECT_EQ(tool({"info", out.string()}).out, "{\"rows\":1,\"levels\":1,\"maxLevel\":1}\n");

  r = tool({"import-xlsx", (dir_ / "none.xlsx").string(), "--out", (dir_ / "none.json").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("file not found"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "none.json"));
}

TEST(ShippedLevels, EveryModeTableValidates) {
  std::set<std::string> found;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(INKWALL_ASSET_DIR "/levels")) {
    if (entry.path().extension() != ".json") continue;
    found.insert(entry.path().stem().string());
    files.push_back(entry.path().string());
  }
  // Comparing sets catches both directions: a file that no table name covers, and a table name
  // without a file.
  EXPECT_EQ(found, std::set<std::string>(std::begin(game::kLevelTableNames), std::end(game::kLevelTableNames)));
  files.insert(files.begin(), "validate");
  ToolRun r = tool(files);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  for (const char* name : game::kLevelTableNames) {
    ToolRun info = tool({"info", std::string(INKWALL_ASSET_DIR "/levels/") + name + ".json"});
    EXPECT_EQ(info.code, 0) << name;
    EXPECT_EQ(info.out.find("\"maxLevel\":0"), std::string::npos) << name << ": " << info.out;
  }
}

// The program passes the tool's codes through as its exit status.
TEST_F(LevelToolTest, ProgramExitStatusMatchesTheTool) {
  const std::string ok = good();
  const std::string bad = write("bad.json", "[]");
  struct Case {
    std::string args;
    int status;
  };
  for (const Case& c : {Case{"validate '" + ok + "'", 0}, Case{"validate '" + bad + "'", 1}, Case{"frobnicate", 2}}) {
    std::string command = std::string("'") + INKWALL_LEVEL_TOOL + "' " + c.args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS means something only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << command;
  }
}

}  // namespace
