/*
 * Turns asset names into textures and checked file paths. A name goes through CheckName, then
 * ContainedIn makes it a canonical path inside the folder, then Decode and Fit produce the pixels
 * for the texture that Sprite caches. One State holds the root, the last error, the cache and the
 * preloader. The worker shares only the preloader's fields with the caller, under its mutex; root,
 * error and cache have no lock and belong to the main thread. Whatever changes the root or empties
 * the cache stops the worker first.
 */
#include "engine/render/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "engine/sdl/SurfaceTexture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Key = std::tuple<std::string, int, int>;

// Pictures decoded ahead of use on a worker thread (the loading screen asks for the game
// scene's big pictures while its bar fills). Only decoding happens there; names are
// checked and textures made on the main thread.
struct Preloader {
    std::mutex m;
    // Three waits share this: the worker's for a job, TakePreloaded's for one key,
    // WaitForPreload's for an empty queue. Hence notify_all, as notify_one could wake the wrong
    // waiter.
    std::condition_variable cv;
    std::deque<std::pair<Key, std::string>> queue;  // key and resolved path
    // Owns its surfaces until TakePreloaded hands them over; a null entry records a failed decode.
    std::map<Key, SDL_Surface*> done;
    // Holds a key from the moment it is queued until its result is in done.
    std::map<Key, bool> inFlight;
    std::thread worker;
    bool stop = false;
};

struct State {
    std::string root = ".";
    std::string error;
    std::map<Key, TextureRef> cache;
    Preloader pre;
    // The worker must be joined before the members go: destroying a joinable std::thread ends the
    // process.
    ~State() { StopPreloader(); }
    void StopPreloader();
};

State& S() {
    static State s;
    return s;
}

// Returns false so that a check can record its message and fail in one statement. The message
// stays until the next failure; a success does not clear it.
bool Fail(const std::string& msg) {
    S().error = msg;
    return false;
}

// Rejects names that could point outside the root before touching the file system.
bool CheckName(const std::string& name) {
    if (name.empty()) return Fail("empty asset name");
    // C file calls stop at the NUL, so the file opened would differ from the name checked.
    if (name.find('\0') != std::string::npos) return Fail("asset name contains a NUL byte");
    fs::path p(name);
    if (p.is_absolute() || name[0] == '/' || name[0] == '\\')
        return Fail("asset name must be relative to the asset folder: " + name);
    // Compares whole components: "a/../b.png" is refused, "a..b.png" is allowed.
    for (const auto& part : p)
        if (part == "..") return Fail("asset name must not contain '..': " + name);
    return true;
}

// The canonical form of folder/relative when it exists and stays inside the folder.
std::string ContainedIn(const std::string& folder, const std::string& relative) {
    std::error_code ec;
    fs::path root = fs::canonical(folder, ec);
    if (ec) {
        Fail("asset folder not found: " + folder);
        return "";
    }
    // Resolves symlinks on both sides, so the comparison below sees real locations. It fails for a
    // file that does not exist, which is how a missing asset is noticed.
    fs::path full = fs::canonical(root / relative, ec);
    if (ec) {
        Fail("asset not found: " + relative + " (in " + root.string() + ")");
        return "";
    }
    // With root /g/assets, a link to /g/other/x.png gives "../other/x.png" and is refused. The
    // root itself gives "." and passes here, but fails the regular file test.
    auto rel = full.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") {
        Fail("asset leaves the asset folder: " + relative);
        return "";
    }
    if (!fs::is_regular_file(full, ec)) {
        Fail("asset is not a file: " + relative);
        return "";
    }
    return full.string();
}

std::string Contained(const std::string& relative) {
    return ContainedIn(S().root, relative);
}

bool HasSuffix(const std::string& s, const char* suffix) {
    size_t n = SDL_strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Scales a decoded bitmap to the size asked for, filling a 0 from the aspect ratio.
SDL_Surface* Fit(SDL_Surface* src, int w, int h) {
    // Takes ownership of src: it comes back as it is, or is freed and replaced by a new surface
    // the caller owns, or null on failure.
    if (!src || (w <= 0 && h <= 0)) return src;
    // A 200x100 picture asked for with w 0 and h 50 gets w = 200 * 50 / 100 = 100. The max calls
    // avoid a division by zero and a side of 0 pixels.
    if (w <= 0) w = std::max(1, src->w * h / std::max(1, src->h));
    if (h <= 0) h = std::max(1, src->h * w / std::max(1, src->w));
    if (w == src->w && h == src->h) return src;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(src);
    if (!rgba) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        // Copies alpha along with colour; blending would mix translucent pixels with the empty
        // destination.
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, 0, w, h};
        if (SDL_BlitScaled(rgba, nullptr, out, &dst) != 0) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
    }
    SDL_FreeSurface(rgba);
    return out;
}

SDL_Surface* Decode(const std::string& path, int w, int h) {
    if (HasSuffix(path, ".svg")) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        // The rasteriser keeps the aspect ratio even when both sides are given: stretch.
        return w > 0 && h > 0 ? Fit(s, w, h) : s;
    }
    return Fit(IMG_Load(path.c_str()), w, h);
}

// The order matters: stop is set under the lock, the join lets a decode under way finish and store
// its result, and only then can done be emptied without the lock. Resetting stop lets a later
// Preload start a new worker.
void State::StopPreloader() {
    {
        std::lock_guard<std::mutex> hold(pre.m);
        pre.stop = true;
        pre.queue.clear();
    }
    pre.cv.notify_all();
    if (pre.worker.joinable()) pre.worker.join();
    for (auto& [k, surf] : pre.done) SDL_FreeSurface(surf);
    pre.done.clear();
    pre.inFlight.clear();
    pre.stop = false;
}

void PreloadWorker() {
    auto& p = S().pre;
    for (;;) {
        std::pair<Key, std::string> job;
        {
            std::unique_lock<std::mutex> lock(p.m);
            p.cv.wait(lock, [&] { return p.stop || !p.queue.empty(); });
            if (p.stop) return;
            job = std::move(p.queue.front());
            p.queue.pop_front();
        }
        // Decodes without the lock, so the main thread can queue or take other pictures meanwhile.
        SDL_Surface* surf = Decode(job.second, std::get<1>(job.first), std::get<2>(job.first));
        {
            std::lock_guard<std::mutex> hold(p.m);
            // Stored even when null, or a TakePreloaded waiting for this key would never wake.
            // Both maps change under one lock, so the key is never absent from both in between.
            p.done[job.first] = surf;
            p.inFlight.erase(job.first);
        }
        p.cv.notify_all();
    }
}

// A surface the preloader made for key, waiting for it while it is being decoded.
bool TakePreloaded(const Key& key, SDL_Surface** out) {
    auto& p = S().pre;
    std::unique_lock<std::mutex> lock(p.m);
    // A key that was never queued returns at once, and the caller decodes it itself.
    if (!p.inFlight.count(key) && !p.done.count(key)) return false;
    p.cv.wait(lock, [&] { return p.done.count(key) > 0 || p.stop; });
    auto it = p.done.find(key);
    if (it == p.done.end()) return false;
    *out = it->second;
    // The caller now owns the surface. True with a null surface means the decode failed, and it is
    // not tried again for this request.
    p.done.erase(it);
    return true;
}

// Without an extension the .svg wins over the .png. Returns "" with the error set when the file is
// missing or refused.
std::string PathOf(const std::string& name) {
    if (HasSuffix(name, ".svg") || HasSuffix(name, ".png")) return Contained(name);
    std::error_code ec;
    fs::path base = fs::path(S().root) / name;
    return fs::exists(base.string() + ".svg", ec) ? Contained(name + ".svg")
                                                  : Contained(name + ".png");
}

// The width and height an SVG file declares on its root element, in whole pixels.
std::optional<std::pair<int, int>> SvgSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    // Only the first 1023 bytes are searched; a root element starting later counts as having no
    // stated size.
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    std::string head(buf, n);
    size_t tag = head.find("<svg");
    if (tag == std::string::npos) return std::nullopt;
    size_t end = head.find('>', tag);
    std::string attrs = head.substr(tag, end == std::string::npos ? std::string::npos : end - tag);
    auto number = [&](const char* attr) -> int {
        // The leading space keeps "stroke-width" from matching "width".
        std::string key = std::string(" ") + attr + "=\"";
        size_t at = attrs.find(key);
        if (at == std::string::npos) return 0;
        const char* p = attrs.c_str() + at + key.size();
        char* stop = nullptr;
        double v = std::strtod(p, &stop);
        // Accepts 64 and 64px; a value such as 100% or 10mm gives 0, and so no size at all.
        if (stop == p || (*stop != '"' && std::strncmp(stop, "px\"", 3) != 0)) return 0;
        return v >= 1 && v < 16384 ? (int)(v + 0.5) : 0;
    };
    int w = number("width"), h = number("height");
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::make_pair(w, h);
}

}  // namespace

void Assets::Preload(const std::vector<std::string>& names) {
    auto& p = S().pre;
    std::lock_guard<std::mutex> hold(p.m);
    for (const auto& name : names) {
        // Filed under size 0 by 0, so only a Sprite call without a size finds it; one asking for
        // 64x64 decodes for itself.
        Key key{name, 0, 0};
        if (S().cache.count(key) || p.inFlight.count(key) || p.done.count(key) || !CheckName(name))
            continue;
        std::string path = PathOf(name);
        if (path.empty()) continue;  // Sprite() reports it when it is asked for
        // Marked before the next name is looked at, so a name listed twice is queued once.
        p.inFlight[key] = true;
        p.queue.push_back({key, path});
    }
    // One worker is started with the first job and then kept, waiting for later calls until
    // StopPreloader ends it.
    if (!p.worker.joinable() && !p.queue.empty()) p.worker = std::thread(PreloadWorker);
    p.cv.notify_all();
}

void Assets::Shutdown() {
    S().StopPreloader();
}

void Assets::WaitForPreload() {
    auto& p = S().pre;
    std::unique_lock<std::mutex> lock(p.m);
    p.cv.wait(lock, [&] { return p.stop || (p.queue.empty() && p.inFlight.empty()); });
}

void Assets::SetRoot(const std::string& dir) {
    // Comes first because queued paths and finished pictures belong to the old root, yet their
    // keys hold only name and size and would match under the new one.
    S().StopPreloader();
    S().root = dir.empty() ? "." : dir;
    S().cache.clear();
}

const std::string& Assets::Root() {
    return S().root;
}

std::string Assets::LastError() {
    return S().error;
}

void Assets::ClearCache() {
    S().StopPreloader();
    S().cache.clear();
}

std::string Assets::Resolve(const std::string& relative) {
    if (!CheckName(relative)) return "";
    return Contained(relative);
}

std::string Assets::ResolveIn(const std::string& folder, const std::string& relative) {
    if (!CheckName(relative)) return "";
    return ContainedIn(folder, relative);
}

TextureRef Assets::Sprite(const std::string& name, int widthPx, int heightPx) {
    // Negative sizes become 0, so they share a cache entry with the unsized request.
    auto key = std::make_tuple(name, std::max(0, widthPx), std::max(0, heightPx));
    auto& cache = S().cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!CheckName(name)) return nullptr;

    std::string path;
    if (HasSuffix(name, ".svg") || HasSuffix(name, ".png")) {
        path = Contained(name);
    } else {
        std::error_code ec;
        fs::path base = fs::path(S().root) / name;
        // A missing .svg falls through to the .png; a rejected one stops here.
        path = fs::exists(base.string() + ".svg", ec) ? Contained(name + ".svg")
                                                      : Contained(name + ".png");
        // Contained has just reported only the .png as missing, so this names both. When either
        // file exists, its more exact reason stays.
        if (path.empty() && !fs::exists(base.string() + ".svg", ec) &&
            !fs::exists(base.string() + ".png", ec))
            Fail("sprite not found: " + name + " (no .svg or .png in " + S().root + ")");
    }
    if (path.empty()) return nullptr;

    // SVGs that state their size decode when first drawn.
    int w = std::get<1>(key), h = std::get<2>(key);
    if (HasSuffix(path, ".svg")) {
        if (auto natural = SvgSize(path)) {
            // Works out the size without decoding: a 120x80 drawing asked for 60 wide gets h = 80
            // * 60 / 120 = 40.
            auto [nw, nh] = *natural;
            if (w <= 0 && h <= 0)
                w = nw, h = nh;
            else if (w <= 0)
                w = std::max(1, nw * h / std::max(1, nh));
            else if (h <= 0)
                h = std::max(1, nh * w / std::max(1, nw));
            // Captures by value because it runs after Sprite has returned. The lookup uses key,
            // with the sizes as asked for, since preloaded pictures are filed that way and not
            // under w and h.
            TextureRef lazy = SurfaceTexture::Lazy(w, h, name, [key, path, w, h]() -> SDL_Surface* {
                SDL_Surface* surf = nullptr;
                if (!TakePreloaded(key, &surf))
                    surf = Decode(path, std::get<1>(key), std::get<2>(key));
                // The rasterised size can differ from the one the texture was created with; Fit
                // makes them agree.
                if (surf && (surf->w != w || surf->h != h)) surf = Fit(surf, w, h);
                return surf;
            });
            cache[key] = lazy;
            return lazy;
        }
    }
    // PNGs, and SVGs without a usable size, are decoded right here. A failure is not cached, so
    // the next call tries again.
    SDL_Surface* surf = nullptr;
    if (!TakePreloaded(key, &surf)) surf = Decode(path, std::get<1>(key), std::get<2>(key));
    if (!surf) {
        Fail("cannot decode sprite " + name + ": " + IMG_GetError());
        return nullptr;
    }
    TextureRef tex = SurfaceTexture::FromSurface(surf, name);
    if (!tex) {
        Fail("cannot convert sprite " + name + ": " + SDL_GetError());
        return nullptr;
    }
    cache[key] = tex;
    return tex;
}

}  // namespace engine
