#pragma once
#include <iosfwd>
#include <string>
#include <vector>

inline constexpr const char* kRenderSynopsis =
    "render FILE LEVEL [--mode M] [--stroke \"x,y x,y ...\"] --out FILE.png";

/// `render FILE LEVEL [--mode M] [--stroke S] --out FILE.png`: a picture of the board as placed
/// (and of the stroke, drawn as the player's line would look), written as a PNG.
int runRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
