#pragma once
// The order the source folders depend on each other in, and a scan of a source tree that
// lists every include running against it (and SDL rendering outside its folder), by file
// and line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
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
inline const std::regex kPlatformHeader(R"(^(SDL|sqlite3|fontconfig|fribidi|ft2build|hb[.-]))");

// SDL's renderer, textures and window: used in the engine's sdl folder only.
inline const std::string kSdlFolder = "src/engine/sdl/";
inline const std::regex kSdlRendering(
    R"(\bSDL_(Render\w*|Texture|CreateTexture\w*|UpdateTexture|Window|CreateWindow\w*|GL_\w+)\b)");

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
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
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
        std::smatch m;
        for (int n = 1; std::getline(in, line); ++n) {
            std::string where = rel + ":" + std::to_string(n);
            if (std::regex_search(line, m, quoted)) {
                std::string inc = m[1];
                std::string to = inc.substr(0, inc.find('/'));
                std::string why = Refusal(from, to);
                for (const auto& host : kHostOnly)
                    if (why.empty() && inc.rfind(host, 0) == 0 && from != "engine" && from != "app")
                        why = host + " is the engine's and the host program's only";
                if (!why.empty()) out.push_back({where, "\"" + inc + "\": " + why});
            } else if (std::regex_search(line, m, angled) && from != "engine") {
                std::string inc = m[1];
                if (std::regex_search(inc, kPlatformHeader))
                    out.push_back({where, "<" + inc + ">: only the engine includes it"});
            } else if (rel.find(kSdlFolder) == std::string::npos &&
                       std::regex_search(line, m, kSdlRendering)) {
                out.push_back({where, m.str() + ": SDL rendering lives in " + kSdlFolder});
            }
        }
    }
    return out;
}

}  // namespace layers
