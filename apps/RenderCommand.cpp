/*
 * Draws one level of a level file as a PNG image from the command line. The exit codes keep a
 * wrong command line (2) apart from a load, drawing or write that failed (1).
 */
#include "apps/RenderCommand.h"

#include <ostream>
#include <sstream>

#include "apps/ArgParse.h"
#include "apps/LevelPictures.h"
#include "apps/ToolSession.h"

int runRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<LevelArgs> cmd = readLevelArgs(args, kRenderSynopsis, err);
  if (!cmd) return 2;
  auto& [file, level, mode, usage] = *cmd;
  std::string outFile;
  std::vector<ink::Vec2> stroke;
  for (size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option in last place has no value to take, so a trailing `--stroke` ends in the "bad
    // option" message.
    const bool hasValue = i + 1 < args.size();
    if (takeModeOption(args, i, mode)) continue;
    if (a == "--out" && hasValue) {
      outFile = args[++i];
    } else if (a == "--stroke" && hasValue) {
      std::optional<std::vector<ink::Vec2>> points = parseStroke(args[++i]);
      if (!points) return err << "inkwall-level: --stroke takes points \"x,y x,y ...\" in world units\n" << usage, 2;
      stroke = *points;
    } else {
      return err << "inkwall-level: bad option \"" << a << "\"\n" << usage, 2;
    }
  }
  // This also refuses `--out ""`, which the loop accepts as a value.
  if (outFile.empty()) return err << "inkwall-level: render needs --out FILE.png\n" << usage, 2;

  std::optional<game::checkStandard> table = loadToolLevel(file, level, out);
  if (!table) return 1;
  ink::RgbImage image = drawLevel(*table, mode, level, stroke, 0, err);
  if (image.empty()) return 1;
  if (!ink::savePng(image, outFile)) return err << "inkwall-level: cannot write " << outFile << "\n", 1;
  return 0;
}
