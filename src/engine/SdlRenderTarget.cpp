/*
 * Draws engine textures and rectangles through an SDL renderer, either a window's or a software
 * one painting into its own surface; whether surface_ is set tells the two apart. Draw gets its
 * SDL texture from Upload, which keeps one copy per SurfaceTexture in cache_ and makes it again
 * when the pixels change. Clear begins a frame and also sweeps out copies whose source has died.
 * Snapshot, SavePNG and PixelAt read back what has been drawn, and on a window belong before
 * Present, which leaves the back buffer undefined.
 */
#include "SdlRenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "SurfaceTexture.h"

namespace engine {

namespace {

// SDL's blitters have fast paths into ARGB8888 only; RGBA32 surfaces take the slow one.
constexpr Uint32 kDrawFormat = SDL_PIXELFORMAT_ARGB8888;

// Clamps first, so out-of-range colours saturate instead of wrapping: 0.5 gives 128, 1.7 gives
// 255.
Uint8 Byte(float v) {
    return (Uint8)std::lround(Clamp01(v) * 255.f);
}

void SetError(std::string* err, const std::string& msg) {
    if (err) *err = msg;
}

}  // namespace

// The renderer stays the caller's. It must outlive this target, whose destructor still destroys
// textures made with it.
std::unique_ptr<SdlRenderTarget> SdlRenderTarget::ForWindow(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<SdlRenderTarget> t(new SdlRenderTarget());
    t->renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return t;
}

// The renderer paints straight into s, so the target owns both; a failure of either yields null
// with nothing left allocated.
std::unique_ptr<SdlRenderTarget> SdlRenderTarget::Offscreen(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<SdlRenderTarget> t(new SdlRenderTarget());
    t->renderer_ = r;
    t->surface_ = s;
    t->ownsRenderer_ = true;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return t;
}

// Textures go before their renderer, and the renderer before the surface it paints into.
SdlRenderTarget::~SdlRenderTarget() {
    for (auto& [key, up] : cache_) SDL_DestroyTexture(up.texture);
    cache_.clear();
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderTarget::Width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderTarget::Height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderTarget::Sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.life.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderTarget::Clear(Color c) {
    Sweep();
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(renderer_);
}

// The cache is keyed by address, so a hit counts only if the life token and the revision match as
// well. Otherwise the old copy is destroyed and a new one made. A failed upload caches nothing,
// and the next Draw tries again.
SDL_Texture* SdlRenderTarget::Upload(const SurfaceTexture& t) {
    auto it = cache_.find(&t);
    if (it != cache_.end()) {
        auto& up = it->second;
        // A dead texture's address may have been reused by a new one.
        bool same = !up.life.expired() && up.life.lock() == t.LifeToken().lock();
        if (same && up.revision == t.Revision()) return up.texture;
        SDL_DestroyTexture(up.texture);
        cache_.erase(it);
    }
    SDL_Surface* pixels = t.Surface();
    if (!pixels) return nullptr;
    SDL_Texture* tex = nullptr;
    if (surface_) {
        // The software renderer blits fastest from its own pixel format.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, kDrawFormat, 0);
        if (!argb) return nullptr;
        tex = SDL_CreateTextureFromSurface(renderer_, argb);
        SDL_FreeSurface(argb);
    } else {
        // A window's renderer takes the pixels as they are, without a second copy.
        tex = SDL_CreateTextureFromSurface(renderer_, pixels);
    }
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    cache_[&t] = Uploaded{t.LifeToken(), t.Revision(), tex};
    // A window keeps its own copy; pictures that can be decoded again free theirs.
    if (!surface_) t.DropPixels();
    return tex;
}

void SdlRenderTarget::Draw(const Texture& t, const DrawParams& p) {
    auto* st = dynamic_cast<const SurfaceTexture*>(&t);
    if (!st || p.dst.w <= 0 || p.dst.h <= 0 || p.tint.a <= 0) return;
    SDL_Texture* tex = Upload(*st);
    if (!tex) return;
    // These settings stick to the texture, which all its draws share, so each draw sets them
    // afresh.
    SDL_SetTextureColorMod(tex, Byte(p.tint.r), Byte(p.tint.g), Byte(p.tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(p.tint.a));
    SDL_Rect src{(int)std::lround(p.src.x), (int)std::lround(p.src.y), (int)std::lround(p.src.w),
                 (int)std::lround(p.src.h)};
    // A source without area means the whole texture.
    const SDL_Rect* srcp = p.src.w > 0 && p.src.h > 0 ? &src : nullptr;
    // Whole pixels: SDL truncates float rectangles, and a 63.99 px wide copy of a 64 px
    // texture would take the slow scaling path.
    float x0 = std::round(p.dst.x), y0 = std::round(p.dst.y);
    // Both edges are rounded, not the width, so neighbours that share an edge still meet: x 10.4
    // and width 20.3 give 10 to 31, and the next picture, starting at 30.7, begins at 31.
    SDL_FRect dst{x0, y0, std::round(p.dst.x + p.dst.w) - x0, std::round(p.dst.y + p.dst.h) - y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
    if (p.angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, tex, srcp, &dst);
        return;
    }
    // The pivot is relative to dst, so it takes up what rounding moved: with x 10.4, x0 10 and
    // pivot 5 it becomes 5.4, still 15.4 on the target.
    SDL_FPoint pivot{p.pivot.x + p.dst.x - x0, p.pivot.y + p.dst.y - y0};
    SDL_RenderCopyExF(renderer_, tex, srcp, &dst, p.angle, &pivot, (SDL_RendererFlip)flip);
}

void SdlRenderTarget::FillRect(Rect dst, Color c) {
    if (dst.w <= 0 || dst.h <= 0 || c.a <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_FRect r{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &r);
}

// Rounds outwards so partly covered pixels stay drawable: x 0.5 and width 9 clip to 0 up to 10.
// Null lifts the clip.
void SdlRenderTarget::SetClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = (int)std::floor(r->x), y0 = (int)std::floor(r->y);
    int x1 = (int)std::ceil(r->x + r->w), y1 = (int)std::ceil(r->y + r->h);
    // SDL reads an empty rectangle as "no clip"; clip to a pixel outside the target instead.
    SDL_Rect c = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderTarget::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

// owned tells the caller whether to free the result: a window's copy is theirs, the offscreen
// surface is not.
SDL_Surface* SdlRenderTarget::Snapshot(bool& owned) {
    // SDL queues draw calls; they must run before the pixels are read.
    SDL_RenderFlush(renderer_);
    owned = false;
    if (surface_) return surface_;
    int w = Width(), h = Height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) !=
        0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    owned = true;
    return s;
}

bool SdlRenderTarget::SavePNG(const std::string& path, std::string* err) {
    bool owned = false;
    SDL_Surface* s = Snapshot(owned);
    if (!s) {
        SetError(err, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    if (owned) SDL_FreeSurface(s);
    if (rc != 0) {
        SetError(err, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// Packs the colour as 0xRRGGBBAA, so opaque red is 0xFF0000FF. A point outside yields 0, the same
// as transparent black.
uint32_t SdlRenderTarget::PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    SDL_RenderFlush(renderer_);
    Uint8 px[4] = {0, 0, 0, 0};
    if (surface_) {
        const Uint8* row = (const Uint8*)surface_->pixels + y * surface_->pitch;
        Uint32 v;
        SDL_memcpy(&v, row + x * 4, 4);
        SDL_GetRGBA(v, surface_->format, &px[0], &px[1], &px[2], &px[3]);
    } else {
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    }
    return (uint32_t)px[0] << 24 | (uint32_t)px[1] << 16 | (uint32_t)px[2] << 8 | px[3];
}

}  // namespace engine
