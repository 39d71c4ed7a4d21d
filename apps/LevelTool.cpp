/*
 * Runs the level designer's command line: runLevelTool looks at the first word and passes control
 * to the matching command, whose return value becomes the exit code. validate, info and
 * import-xlsx are carried out here, while the other commands live in their own files and receive
 * the full word list, command name included. Problems found in level tables go to the normal
 * output, and usage errors go to err with the short usage text.
 */
#include "apps/LevelTool.h"

#include "apps/BoardDump.h"
#include "apps/LevelPictures.h"
#include "apps/RenderCommand.h"
#include "apps/SimulateCommand.h"
#include "apps/SolveCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "game/core/ExcelToJson.h"
#include "game/core/LevelTable.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: inkwall-level validate FILE... | info FILE | import-xlsx FILE.xlsx --out FILE.json"
    " | board|render|simulate|solve|pictures ... | help\n";

// Returns the bad-usage code so that a caller can report and leave in one statement.
int usage(std::ostream& err, const std::string& why) {
  err << "inkwall-level: " << why << "\n" << kUsage;
  return 2;
}

// Every command with its options, for help.
void fullUsage(std::ostream& out) {
  // Commands that have a synopsis constant share it with this table, so a changed option list
  // shows up in the help as well.
  struct Line {
    std::string synopsis;
    const char* what;
  };
  const Line lines[] = {
      {"validate FILE...", "check every row and cell code; one FILE:ROW:FIELD: message line per problem"},
      {"info FILE", "print {\"rows\":R,\"levels\":N,\"maxLevel\":M}"},
      {kBoardSynopsis, "print the board the map builder places, as JSON"},
      {kRenderSynopsis, "draw the board (and the stroke) into a PNG"},
      {kSimulateSynopsis, "play the level headless along the stroke (world units); print the outcome as JSON"},
      {kSolveSynopsis,
       "search strokes derived from the board on every core; print the shortest that wins on every seed, "
       "with how many were tried and won"},
      {kPicturesSynopsis, "draw every level's cover, and the hint of each level with a recorded solution, as PNGs"},
      {"import-xlsx FILE.xlsx --out FILE.json", "convert an authoring spreadsheet into a level table"},
      {"help | --help | -h", "show this text"},
  };
  out << "usage: inkwall-level COMMAND ...\n";
  for (const Line& l : lines) out << "  " << l.synopsis << "\n      " << l.what << "\n";
  out << "Without --mode the mode comes from the table's file name. "
         "Exit codes: 0 success, 1 bad input, 2 bad usage.\n";
}

// A lone "-" is not an option and passes as a file name, while "-h" and "--out" are options.
bool isOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

std::optional<std::string> readText(const std::string& file) {
  std::error_code ec;
  // Refuses directories and missing paths up front, because opening a directory as a stream can
  // succeed on Linux and fail only when read.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return std::nullopt;
  return text.str();
}

// Stands in the problem list like any row's problem, with row 0 and the field "file", so an
// unreadable file is reported in the same format.
const game::LevelProblem kCannotRead{0, "file", "cannot read", -1};

// Goes through every file even after one has failed, so a single run reports everything. Warnings
// count too: any problem at all makes the exit code 1.
int validate(const std::vector<std::string>& files, std::ostream& out) {
  bool any = false;
  for (const std::string& file : files) {
    std::vector<game::LevelProblem> problems;
    if (std::optional<std::string> text = readText(file)) {
      game::checkLevelTable(*text, problems);
    } else {
      problems.push_back(kCannotRead);
    }
    for (const game::LevelProblem& p : problems) out << game::formatProblem(file, p) << "\n";
    any = any || !problems.empty();
  }
  return any ? 1 : 0;
}

// Problems are printed just when no table could be parsed; otherwise the counts are given without
// them. Use validate for the full check.
int info(const std::string& file, std::ostream& out) {
  std::vector<game::LevelProblem> problems;
  std::optional<game::checkStandard> table;
  if (std::optional<std::string> text = readText(file)) {
    table = game::parseLevelTable(*text, problems);
  } else {
    problems.push_back(kCannotRead);
  }
  if (!table) {
    for (const game::LevelProblem& p : problems) out << game::formatProblem(file, p) << "\n";
    return 1;
  }
  // A set, because a level can span rows: three rows for levels 1, 1 and 2 give rows 3 and levels
  // 2. A row whose check does not parse still counts as a row.
  std::set<int> levels;
  for (const game::checkT& row : table->dataTable) {
    if (auto level = game::parseCheck(row.check)) levels.insert(*level);
  }
  out << "{\"rows\":" << table->dataTable.size() << ",\"levels\":" << levels.size()
      << ",\"maxLevel\":" << game::highestCheck(table->dataTable) << "}\n";
  return 0;
}

// Takes the words with the command name first, so reading starts at 1. The options and the file
// may come in either order, and a repeated --out replaces the earlier one.
int importXlsx(const std::vector<std::string>& args, std::ostream& err) {
  std::string input;
  std::string output;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (i + 1 >= args.size()) return usage(err, "--out needs a file");
      // The next word is taken as the file whatever it looks like, even if it starts with a dash.
      output = args[++i];
    } else if (isOption(args[i])) {
      return usage(err, "unknown option \"" + args[i] + "\"");
    } else if (input.empty()) {
      input = args[i];
    } else {
      return usage(err, "import-xlsx takes one spreadsheet");
    }
  }
  if (input.empty() || output.empty()) return usage(err, "import-xlsx needs FILE.xlsx --out FILE.json");
  std::string error;
  std::optional<game::JsonXlsxData> table = game::readXlsxTable(input, &error);
  // The output is touched only after the spreadsheet has been read, so a bad input leaves an
  // existing table alone. Both steps report through the same error string.
  if (!table || !game::replaceFileText(output, table->ToString(), &error)) {
    err << "inkwall-level: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int runLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err, "no command");
  const std::string& command = args[0];
  if (command == "help" || command == "--help" || command == "-h") {
    fullUsage(out);
    return 0;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "validate" || command == "info") {
    // These two commands have no options, so anything that looks like one is refused before a file
    // is opened.
    for (const std::string& arg : rest) {
      if (isOption(arg)) return usage(err, "unknown option \"" + arg + "\"");
    }
    if (command == "validate") return rest.empty() ? usage(err, "validate needs a file") : validate(rest, out);
    return rest.size() == 1 ? info(rest[0], out) : usage(err, "info takes one file");
  }
  if (command == "import-xlsx") return importXlsx(args, err);
  if (command == "board") return runBoardCommand(args, out, err);
  if (command == "simulate") return runSimulateCommand(args, out, err);
  if (command == "render") return runRenderCommand(args, out, err);
  if (command == "solve") return runSolveCommand(args, out, err);
  if (command == "pictures") return runPicturesCommand(args, out, err);
  return usage(err, "unknown command \"" + command + "\"");
}
