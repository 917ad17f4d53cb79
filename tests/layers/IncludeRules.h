#pragma once
// The order the source folders depend on each other in, and a scan of a source tree that
// lists every include running against it (and SDL rendering outside its folder), by file
// and line.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace layers {

// A folder may include itself, any folder of a lower layer, and the folders listed before
// it in its own layer.
struct Folder {
    std::string name;
    int layer;
};
inline const std::vector<std::string> kLayerNames = {"engine",    "core",   "world",
                                                     "interface", "scenes", "app"};
inline const std::vector<Folder> kFolders = {
    {"engine", 0}, {"core", 1},        {"fish", 2},   {"facilities", 2}, {"partners", 2},
    {"travel", 2}, {"progression", 2}, {"ads", 2},    {"settings", 2},   {"effects", 2},
    {"ui", 3},     {"tutorial", 3},    {"scenes", 4}, {"app", 5},
};
// Engine folders that only the engine and the host program (app) include.
inline const std::vector<std::string> kHostOnly = {"engine/sdl/", "engine/fonts/"};
// Libraries behind the engine layer; no other folder includes them.
inline const std::vector<std::string> kPlatformHeaders = {
    "SDL", "sqlite3", "fontconfig", "fribidi", "ft2build", "hb.h", "hb-"};
// SDL's renderer, textures and window: used in the engine's sdl folder only.
inline const std::string kSdlFolder = "src/engine/sdl/";
inline const std::vector<std::string> kSdlRenderingPrefixes = {
    "SDL_Render",       "SDL_Texture", "SDL_CreateTexture", "SDL_UpdateTexture", "SDL_Window",
    "SDL_CreateWindow", "SDL_GL_"};

inline bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The target of an include line and its delimiter ('"' or '<'); delimiter 0 for other lines.
inline std::pair<char, std::string> IncludeOf(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {0, {}};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {0, {}};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return {0, {}};
    size_t end = line.find(line[i] == '"' ? '"' : '>', i + 1);
    if (end == std::string::npos) return {0, {}};
    return {line[i], line.substr(i + 1, end - i - 1)};
}

// The first SDL rendering name on a line, or empty.
inline std::string SdlRenderingName(const std::string& line) {
    auto word = [](char c) { return std::isalnum((unsigned char)c) || c == '_'; };
    for (size_t i = line.find("SDL_"); i != std::string::npos; i = line.find("SDL_", i + 1)) {
        if (i > 0 && word(line[i - 1])) continue;
        size_t end = i;
        while (end < line.size() && word(line[end])) ++end;
        std::string name = line.substr(i, end - i);
        for (const auto& prefix : kSdlRenderingPrefixes)
            if (StartsWith(name, prefix)) return name;
    }
    return {};
}

struct Violation {
    std::string where;  // file:line, the file relative to the scanned root
    std::string why;
};

inline int FolderIndex(const std::string& name) {
    for (size_t i = 0; i < kFolders.size(); ++i)
        if (kFolders[i].name == name) return (int)i;
    return -1;
}

// Empty when `from` may include `to`, else the reason it may not.
inline std::string Refusal(const std::string& from, const std::string& to) {
    int a = FolderIndex(from), b = FolderIndex(to);
    if (a < 0 || b < 0 || a == b) return {};
    const Folder &f = kFolders[a], &t = kFolders[b];
    if (t.layer < f.layer || (t.layer == f.layer && b < a)) return {};
    if (t.layer > f.layer)
        return from + " (" + kLayerNames[f.layer] + ") may not include " + to + " (" +
               kLayerNames[t.layer] + ", a layer above)";
    return from + " may not include " + to + ": it comes after " + from + " in the " +
           kLayerNames[f.layer] + " layer";
}

// Every file under root/src, in path order, with the includes it may not have.
inline std::vector<Violation> Scan(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(root / "src"))
        if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
            files.push_back(e.path());
    std::sort(files.begin(), files.end());

    std::vector<Violation> out;
    for (const auto& file : files) {
        std::string rel = fs::relative(file, root).generic_string();
        std::string from = fs::relative(file, root / "src").begin()->string();
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::string where = rel + ":" + std::to_string(n);
            auto [delimiter, inc] = IncludeOf(line);
            if (delimiter == '"') {
                std::string to = inc.substr(0, inc.find('/'));
                std::string why = Refusal(from, to);
                for (const auto& host : kHostOnly)
                    if (why.empty() && StartsWith(inc, host) && from != "engine" && from != "app")
                        why = host + " is the engine's and the host program's only";
                if (!why.empty()) out.push_back({where, "\"" + inc + "\": " + why});
            } else if (delimiter == '<') {
                for (const auto& lib : kPlatformHeaders)
                    if (from != "engine" && StartsWith(inc, lib)) {
                        out.push_back({where, "<" + inc + ">: only the engine includes it"});
                        break;
                    }
            } else if (!StartsWith(rel, kSdlFolder)) {
                std::string name = SdlRenderingName(line);
                if (!name.empty())
                    out.push_back({where, name + ": SDL rendering lives in " + kSdlFolder});
            }
        }
    }
    return out;
}

}  // namespace layers
