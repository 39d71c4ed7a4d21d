/*
 * Makes cover and hint PNGs for the levels of five tables and redraws just those whose inputs
 * changed. runPicturesCommand lists the wanted pictures, gives each a hash of its level key,
 * stroke text and art, and compares that with the manifest of the last run. Stale pictures go to a
 * ProcessPool, where each job calls drawLevel in a worker, since a process can hold one game
 * session. The caller then writes a new manifest and deletes pictures it does not name.
 */
#include "apps/LevelPictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "apps/ArgParse.h"
#include "apps/ProcessPool.h"
#include "apps/ToolSession.h"
#include "engine/app/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/core/LevelTable.h"
#include "game/core/Reach.h"
#include "game/ui/gameUI.h"

namespace {

namespace fs = std::filesystem;

// The look of a drawn line, for pictures of a stroke that is not played.
constexpr float kStrokeWidth = 0.2f;
constexpr ink::Color kStrokeInk = ink::Color::rgb(0x1f2430);
constexpr int kStrokeOrder = 85;
// The board's cells in world units: 8 columns from x -4, 10 rows from y -5.
constexpr ink::Vec2 kBoardMin{-4, -5}, kBoardMax{4, 5};
// The tools' screen, the game's default window.
constexpr int kScreenWidth = 450, kScreenHeight = 800;

// Gives nullopt when the file cannot be opened, which callers here take as "not there" rather than
// as an error.
std::optional<std::string> readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Folds each byte in by xor and then multiplies, letting the unsigned product wrap at 64 bits, so
// the order of bytes matters as well as their values. The result serves to notice changes between
// runs.
std::string hashText(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // Sixteen hex digits and the terminating zero.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

/// Changes whenever a picture of the art folder or the drawing program changes, so pictures drawn with
/// older art or older scene code are drawn again.
std::string artStamp() {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the walk just ends and
  // the stamp covers what was found.
  for (auto it = fs::recursive_directory_iterator(INKWALL_ASSET_DIR "/art", ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  // Directory order is unspecified, so without sorting the same files could hash differently and
  // force a full redraw.
  std::sort(files.begin(), files.end());
  std::string all;
  // The path is hashed with the content, so renaming a picture also changes the stamp.
  for (const fs::path& f : files) all += f.generic_string() + "\n" + readText(f).value_or("") + "\n";
  // The program is represented by its path, size and write time. Where this link cannot be read,
  // the stamp rests on the art alone.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    all += self.string() + " " + std::to_string(fs::file_size(self, ec)) + " " +
           std::to_string(fs::last_write_time(self, ec).time_since_epoch().count());
  }
  return hashText(all);
}

/// The stroke of a recorded solution file `{"stroke": [[x, y], ...]}`; nullopt with a reason when malformed.
std::optional<std::vector<ink::Vec2>> readSolution(const std::string& text, std::string& why) {
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("stroke") || !doc["stroke"].is_array()) {
    why = "not an object with a \"stroke\" array";
    return std::nullopt;
  }
  std::vector<ink::Vec2> points;
  for (const auto& p : doc["stroke"]) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      why = "a stroke point is not [x, y]";
      return std::nullopt;
    }
    points.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  if (points.size() < 2) {
    why = "a stroke needs two points or more";
    return std::nullopt;
  }
  return points;
}

/// One picture to make.
struct Picture {
  // Serves both as the manifest key and as the file name without .png, for example cover_0_12 for
  // level 12 of mode 0.
  std::string name;
  int mode = 0, level = 0;
  std::string levelKey;
  // What it is drawn from: level key, stroke text and art; equal means the old file still holds.
  std::string made;
  // Empty for a cover, which shows the board alone.
  std::vector<ink::Vec2> stroke;
  // Chooses the hint's pixel size, and with it the board aspect, over the cover's.
  bool hint = false;
};

}  // namespace

// Starts a session of its own, so no other may be alive in the process. The stroke and the hidden
// HUD must be set up before the single frame is run, because the capture shows what that frame
// drew.
ink::RgbImage drawLevel(const game::checkStandard& table, int mode, int level, const std::vector<ink::Vec2>& stroke,
                        float boardAspect, std::ostream& err) {
  // The game shows about 15 world units top to bottom at any shape: a wide board view needs a wide screen.
  const int width = boardAspect > 0 ? std::max(kScreenWidth, int(std::ceil(kScreenHeight * boardAspect * 0.8f)))
                                    : kScreenWidth;
  // The width follows from the aspect: a 290 by 230 cover has aspect 1.261, and 800 * 1.261 * 0.8
  // rounds up to 807 pixels. A hint, at 0.8, needs 512.
  auto session = startToolSession(table, mode, level, 1, err, scene::Output::Headless, width, kScreenHeight);
  if (!session || !session->backend()) {
    err << "inkwall-level: no picture output\n";
    return {};
  }
  if (!stroke.empty()) {
    game::BattleManager& battle = *game::GameCentre::instance->battle_M;
    // The object gets a LineRenderer and nothing else here, so the stroke is seen without being
    // played as a drawn line.
    ink::Object* shown = session->engine().world().createObject("stroke", battle.lineFrame);
    auto* lr = shown->addComponent<ink::LineRenderer>();
    lr->positions = stroke;
    lr->startWidth = lr->endWidth = kStrokeWidth;
    lr->color = kStrokeInk;
    lr->sortingOrder = kStrokeOrder;
  }
  if (boardAspect > 0) {
    if (game::gameUI* ui = game::hud()) ui->object().setActive(false);
  }
  // One frame lets the screens lay themselves out; nothing moves before the battle.
  session->engine().runFrames(1);
  if (boardAspect <= 0) return session->backend()->capture();
  auto* camera = game::GameCentre::instance->mainCamera->getComponent<ink::Camera>();
  const ink::Vec2 screen = session->backend()->outputSize();
  // The view is ten units high, so its half width is 5 times the aspect, but at least 4 to keep
  // every column: a hint gets exactly 4, a cover about 6.3.
  const float halfWidth = std::max(kBoardMax.x, (kBoardMax.y - kBoardMin.y) * boardAspect / 2);
  // World y grows upward while the capture rectangle grows downward, hence the largest y for the
  // top corner and the smallest for the bottom one.
  const ink::Vec2 topLeft = camera->worldToScreen({-halfWidth, kBoardMax.y}, screen);
  const ink::Vec2 bottomRight = camera->worldToScreen({halfWidth, kBoardMin.y}, screen);
  return session->backend()->capture(
      ink::PixelRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
}

int runPicturesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string kUsage = std::string("usage: inkwall-level ") + kPicturesSynopsis + "\n";
  fs::path levels = INKWALL_ASSET_DIR "/levels", solutions = INKWALL_ASSET_DIR "/solutions", outDir;
  for (size_t i = 1; i < args.size(); ++i) {
    // An option given as the last word has no value and falls through to the bad option message.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--levels" && hasValue) {
      levels = args[++i];
    } else if (args[i] == "--solutions" && hasValue) {
      solutions = args[++i];
    } else if (args[i] == "--out" && hasValue) {
      outDir = args[++i];
    } else {
      return err << "inkwall-level: bad option \"" << args[i] << "\"\n" << kUsage, 2;
    }
  }
  if (outDir.empty()) return err << "inkwall-level: pictures needs --out DIR\n" << kUsage, 2;

  // A missing or unreadable manifest becomes an empty object, which makes every picture count as
  // stale.
  nlohmann::json old = nlohmann::json::parse(readText(outDir / kPictureManifest).value_or("{}"), nullptr, false);
  if (!old.is_object()) old = nlohmann::json::object();
  const std::string art = artStamp();
  bool broken = false;
  // Indexed by mode and filled before the workers are forked, since each job reads its table from
  // the worker's copy of this memory.
  std::vector<game::checkStandard> tables(5);
  std::vector<Picture> todo;
  nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
  for (int mode = 0; mode < 5; ++mode) {
    const std::string tableName = game::kLevelTableNames[mode];
    const fs::path file = levels / (tableName + ".json");
    std::optional<std::string> text = readText(file);
    // A table that is absent is not a failure, but it adds no pictures, so those left from an
    // earlier run are deleted below.
    if (!text) continue;
    std::vector<game::LevelProblem> problems;
    std::optional<game::checkStandard> table = game::checkLevelTable(*text, problems);
    for (const auto& p : problems) {
      if (!p.warning) out << game::formatProblem(file.string(), p) << "\n";
      // Warnings do not affect the exit code. An error does, though the levels that survive
      // dropBrokenLevels are still drawn.
      broken = broken || !p.warning;
    }
    if (!table) continue;
    tables[static_cast<size_t>(mode)] = game::dropBrokenLevels(*table, problems);
    const auto& rows = tables[static_cast<size_t>(mode)].dataTable;
    std::vector<int> numbers;
    for (const auto& row : rows) {
      // Several rows can belong to one level, so each number is taken once, in order of first
      // appearance; rows whose check does not parse are passed over.
      if (auto l = game::parseCheck(row.check); l && std::find(numbers.begin(), numbers.end(), *l) == numbers.end()) {
        numbers.push_back(*l);
      }
    }
    for (int level : numbers) {
      const std::string key = game::levelKey(rows, level);
      const std::string suffix = std::to_string(mode) + "_" + std::to_string(level);
      // The hash leaves out the solution, so recording a new stroke redraws the hint and not the
      // cover.
      todo.push_back({"cover_" + suffix, mode, level, key, hashText(key + "\ncover\n" + art), {}, false});
      const fs::path solution = solutions / tableName / (std::to_string(level) + ".json");
      std::optional<std::string> strokeText = readText(solution);
      if (!strokeText) continue;
      std::string why;
      std::optional<std::vector<ink::Vec2>> stroke = readSolution(*strokeText, why);
      if (!stroke) {
        out << solution.string() << ":0:stroke: " << why << "; no hint picture\n";
        broken = true;
        continue;
      }
      // The raw file text is hashed, so even a change of spacing in the solution causes a redraw.
      todo.push_back({"hint_" + suffix, mode, level, key, hashText(key + "\n" + *strokeText + "\n" + art), *stroke, true});
    }
  }

  std::error_code ec;
  fs::create_directories(outDir, ec);
  std::vector<size_t> redraw;
  for (size_t i = 0; i < todo.size(); ++i) {
    const Picture& p = todo[i];
    // The PNG must exist as well as match, so deleting one is enough to have it drawn again.
    const bool kept = old.contains(p.name) && old[p.name].is_object() && old[p.name].value("made", "") == p.made &&
                      fs::exists(outDir / (p.name + ".png"), ec);
    if (!kept) redraw.push_back(i);
  }
  ProcessPool pool;
  pool.workers = machineWorkers();
  std::vector<std::optional<std::string>> answers = pool.run(redraw.size(), [&](size_t k) -> std::string {
    const Picture& p = todo[redraw[k]];
    std::ostringstream why;
    const int w = p.hint ? kHintWidth : kCoverWidth, h = p.hint ? kHintHeight : kCoverHeight;
    ink::RgbImage image = ink::scaled(
        drawLevel(tables[static_cast<size_t>(p.mode)], p.mode, p.level, p.stroke, float(w) / float(h), why), w, h);
    if (image.empty() || !ink::savePng(image, outDir / (p.name + ".png"))) return "failed " + why.str();
    return "ok";
  });
  std::vector<bool> made(todo.size(), true);
  for (size_t k = 0; k < redraw.size(); ++k) {
    // No answer at all means the worker died or the job was not run, and counts as a failure like
    // any text other than "ok".
    if (answers[k] && *answers[k] == "ok") continue;
    const Picture& p = todo[redraw[k]];
    err << "inkwall-level: " << p.name << ": could not be drawn " << answers[k].value_or("") << "\n";
    // Leaving a failed picture out of the manifest makes the next run try it again and lets the
    // sweep below remove its old PNG.
    made[redraw[k]] = false;
    broken = true;
  }
  for (size_t i = 0; i < todo.size(); ++i) {
    if (made[i]) manifest[todo[i].name] = {{"level", todo[i].levelKey}, {"made", todo[i].made}};
  }
  // Pictures of levels that are gone would show under a new level of the same number.
  for (auto it = fs::directory_iterator(outDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& f = it->path();
    const std::string stem = f.stem().string();
    if (f.extension() == ".png" && (stem.starts_with("cover_") || stem.starts_with("hint_")) && !manifest.contains(stem)) {
      fs::remove(f, ec);
    }
  }
  const fs::path manifestFile = outDir / kPictureManifest;
  // Written beside the real manifest and renamed over it, so an interrupted write leaves the old
  // one whole. The inner block closes the stream before the rename.
  const fs::path temp = outDir / (std::string(kPictureManifest) + ".tmp");
  {
    std::ofstream m(temp, std::ios::binary | std::ios::trunc);
    m << manifest.dump(1) << "\n";
    if (!m) return err << "inkwall-level: cannot write " << temp.string() << "\n", 1;
  }
  fs::rename(temp, manifestFile, ec);
  if (ec) return err << "inkwall-level: cannot write " << manifestFile.string() << "\n", 1;
  out << "{\"pictures\":" << manifest.size() << ",\"drawn\":" << redraw.size() << "}\n";
  return broken ? 1 : 0;
}
