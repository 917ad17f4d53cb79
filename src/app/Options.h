#pragma once
// The command line of `pond`.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/sdl/Window.h"

namespace pond {

struct Options {
    bool headless = false;
    std::string script;  // "-" reads standard input
    std::string savePath;
    std::string dataDir;
    std::string assetDir;
    uint64_t seed = 1;
    std::string now = "2026-01-01T09:00:00";
    bool nowGiven = false;
    int screenW = 1080, screenH = 1920;
    bool screenGiven = false;
    bool help = false;
    // Shown instead of the language the game decides, at every start; never stored.
    std::string language;
    engine::RendererKind renderer = engine::RendererKind::Auto;  // the window only
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
std::string Usage();

}  // namespace pond
