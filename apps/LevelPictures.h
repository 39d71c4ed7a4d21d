#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Capture.h"
#include "game/core/checkT.h"

/// Draws level `level` of `table`, played as mode `mode`, as the game shows it before the first stroke,
/// with `stroke` (world points) drawn as an undrawn line. With `boardAspect` 0 the whole 450 x 800
/// screen, HUD included; otherwise the board without the HUD: its 10 rows high and `boardAspect`
/// times that wide (at least its 8 columns), centred, with the background around it.
/// Empty (reason on `err`) when nothing could be drawn.
ink::RgbImage drawLevel(const game::checkStandard& table, int mode, int level, const std::vector<ink::Vec2>& stroke,
                        float boardAspect, std::ostream& err);

inline constexpr const char* kPicturesSynopsis = "pictures [--levels DIR] [--solutions DIR] --out DIR";

/// `pictures [--levels DIR] [--solutions DIR] --out DIR`: the level covers and hint pictures of every
/// level of the five tables, as `cover_<mode>_<level>.png` and `hint_<mode>_<level>.png`, with
/// `pictures.json` naming the level key each was made from. Pictures whose level, stroke and art are
/// unchanged are kept as they are.
int runPicturesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Pixel sizes of the pictures: a cover fills the level grid's cover area; a hint has the board's
/// shape, 4 by 5.
inline constexpr int kCoverWidth = 290, kCoverHeight = 230;
inline constexpr int kHintWidth = 360, kHintHeight = 450;
/// The manifest written beside the pictures.
inline constexpr const char* kPictureManifest = "pictures.json";
