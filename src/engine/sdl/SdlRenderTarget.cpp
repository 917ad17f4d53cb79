/*
 * Textures and filled rectangles are drawn here through an SDL renderer, either borrowed from a
 * window or a software one owned together with its surface. Draw gets an SDL texture from Upload,
 * which caches it by the source's address and checks life token and revision. For software
 * renderers it then asks Prescaled for a copy already shrunk to the drawn size. Clear must open
 * each frame: it advances the frame counter by which scaled copies are made and dropped, and
 * sweeps uploads of dead textures. Snapshot supplies the pixels for both PNG writers.
 */
#include "engine/sdl/SdlRenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/sdl/SurfaceTexture.h"

namespace engine {

namespace {

// SDL's blitters have fast paths into ARGB8888 only; RGBA32 surfaces take the slow one.
constexpr Uint32 kDrawFormat = SDL_PIXELFORMAT_ARGB8888;

// Clamping first keeps the cast from wrapping; 0.5 becomes 127.5 and rounds to 128.
Uint8 Byte(float v) {
    return (Uint8)std::lround(Clamp01(v) * 255.f);
}

void SetError(std::string* err, const std::string& msg) {
    if (err) *err = msg;
}

}  // namespace

// The renderer stays the caller's and must outlive the target, whose destructor still destroys
// textures made with it.
std::unique_ptr<SdlRenderTarget> SdlRenderTarget::ForWindow(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<SdlRenderTarget> t(new SdlRenderTarget());
    t->renderer_ = renderer;
    // A set blitFormat_ marks a software renderer from here on: Upload converts to it, and
    // Prescaled returns null without it.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        t->blitFormat_ = kDrawFormat;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return t;
}

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::Offscreen(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        // No target owns the surface yet, so it has to be freed by hand on this path.
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<SdlRenderTarget> t(new SdlRenderTarget());
    t->renderer_ = r;
    t->surface_ = s;
    t->ownsRenderer_ = true;
    t->blitFormat_ = kDrawFormat;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return t;
}

SdlRenderTarget::~SdlRenderTarget() {
    // Textures go before their renderer, which would free them itself, and the renderer goes
    // before the surface it draws into.
    for (auto& [key, up] : cache_) DropUpload(up.texture);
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
            DropUpload(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t SdlRenderTarget::ScaledCopyCount() const {
    size_t n = 0;
    // Entries without a copy are sizes that have been noted but not stretched yet, so they do not
    // count.
    for (const auto& [key, entry] : scaled_) n += entry.copy != nullptr;
    return n;
}

void SdlRenderTarget::DropUpload(SDL_Texture* tex) {
    // Scaled copies are keyed by the source's pointer. Left behind, they could match a later
    // texture that SDL allocates at the same address.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.source == tex) {
            if (it->second.copy) SDL_DestroyTexture(it->second.copy);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_DestroyTexture(tex);
}

void SdlRenderTarget::Clear(Color c) {
    Sweep();
    // After the increment, frame_ - 1 is the frame just finished: going from 10 to 11 keeps
    // entries last drawn in 10 and drops those from 9.
    ++frame_;
    // Sizes not drawn last frame (a zoom moved on, a window closed) give their copies up.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame < frame_ - 1) {
            if (it->second.copy) SDL_DestroyTexture(it->second.copy);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(renderer_);
}

// The returned texture belongs to cache_ and is good until the source changes or dies, so callers
// must not destroy or keep it.
SDL_Texture* SdlRenderTarget::Upload(const SurfaceTexture& t) {
    auto it = cache_.find(&t);
    if (it != cache_.end()) {
        auto& up = it->second;
        // A dead texture's address may have been reused by a new one.
        bool same = !up.life.expired() && up.life.lock() == t.LifeToken().lock();
        if (same && up.revision == t.Revision()) return up.texture;
        DropUpload(up.texture);
        cache_.erase(it);
    }
    SDL_Surface* pixels = t.Surface();
    // Failures from here on return null with nothing cached, so Draw skips the picture and the
    // next Draw tries the upload again.
    if (!pixels) return nullptr;
    SDL_Texture* tex = nullptr;
    if (blitFormat_ && pixels->format->format != blitFormat_) {
        // The software renderer blits fastest from its target's own pixel format.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, blitFormat_, 0);
        if (!converted) return nullptr;
        tex = SDL_CreateTextureFromSurface(renderer_, converted);
        SDL_FreeSurface(converted);
    } else {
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
    SDL_SetTextureColorMod(tex, Byte(p.tint.r), Byte(p.tint.g), Byte(p.tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(p.tint.a));
    SDL_Rect src{(int)std::lround(p.src.x), (int)std::lround(p.src.y), (int)std::lround(p.src.w),
                 (int)std::lround(p.src.h)};
    // A source rectangle without a positive size stands for the whole texture, which SDL expects
    // as null.
    const SDL_Rect* srcp = p.src.w > 0 && p.src.h > 0 ? &src : nullptr;
    // Whole pixels: SDL truncates float rectangles, and a 63.99 px wide copy of a 64 px
    // texture would take the slow scaling path.
    float x0 = std::round(p.dst.x), y0 = std::round(p.dst.y);
    // Both edges are rounded, not the width: x 10.4 and width 20.2 give 10 to 31, so 21 pixels.
    // Pictures sharing an edge thus meet without a gap. A sliver whose edges round to the same
    // pixel is skipped below.
    SDL_FRect dst{x0, y0, std::round(p.dst.x + p.dst.w) - x0, std::round(p.dst.y + p.dst.h) - y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
    if (p.angle == 0 && flip == 0) {
        int whole[4] = {0, 0, 0, 0};
        if (srcp) {
            whole[0] = src.x, whole[1] = src.y, whole[2] = src.w, whole[3] = src.h;
        } else {
            // Prescaled needs real pixel sizes to tell shrinking from enlarging, and the zeros
            // would fail its area test.
            SDL_QueryTexture(tex, nullptr, nullptr, &whole[2], &whole[3]);
        }
        if (SDL_Texture* copy = Prescaled(tex, whole, (int)dst.w, (int)dst.h)) {
            // SDL keeps tint and alpha per texture, so what was set on tex does not carry over to
            // the copy.
            SDL_SetTextureColorMod(copy, Byte(p.tint.r), Byte(p.tint.g), Byte(p.tint.b));
            SDL_SetTextureAlphaMod(copy, Byte(p.tint.a));
            SDL_RenderCopyF(renderer_, copy, nullptr, &dst);
            return;
        }
        SDL_RenderCopyF(renderer_, tex, srcp, &dst);
        return;
    }
    // The pivot is relative to dst, so it takes up what rounding moved: x 10.4 with pivot 5
    // becomes 10 with pivot 5.4, and the turn still centres on 15.4.
    SDL_FPoint pivot{p.pivot.x + p.dst.x - x0, p.pivot.y + p.dst.y - y0};
    SDL_RenderCopyExF(renderer_, tex, srcp, &dst, p.angle, &pivot, (SDL_RendererFlip)flip);
}

// Software renderers stretch every scaled copy anew, about a third of a busy frame; a
// picture that keeps its drawn size is stretched once. Only shrinking is kept: an
// enlarged copy of a big picture could take more memory than the picture itself.
SDL_Texture* SdlRenderTarget::Prescaled(SDL_Texture* tex, const int src[4], int w, int h) {
    // Area decides, in 64 bits because the product can overflow an int. From 64x64, a 100x40 copy
    // (4000 pixels) is kept although wider, while 100x50 (5000) is not.
    if (!blitFormat_ || (w == src[2] && h == src[3]) || (int64_t)w * h > (int64_t)src[2] * src[3])
        return nullptr;
    ScaledKey key{tex, {src[0], src[1], src[2], src[3]}, w, h};
    auto [it, fresh] = scaled_.try_emplace(key);
    Scaled& entry = it->second;
    // A copy is made on the second frame in a row with the same size, so a picture whose size
    // changes every frame makes none. Drawn in frame 5, the entry is merely noted; in 6 the copy
    // is created; in 7 it is returned at once. A second draw within frame 5 still gets null.
    bool seenLastFrame = !fresh && entry.lastFrame == frame_ - 1;
    entry.lastFrame = frame_;
    if (entry.copy || !seenLastFrame) return entry.copy;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, blitFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // Draw sets the source's tint again before its next use.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);  // the copy keeps the source's alpha
    SDL_SetRenderTarget(renderer_, copy);              // SDL keeps the window's clip for its return
    SDL_Rect from{src[0], src[1], src[2], src[3]};
    // The null destination fills the whole copy, so the new texture needs no clearing first.
    SDL_RenderCopy(renderer_, tex, &from, nullptr);
    // Null goes back to the renderer's default target, the window or the offscreen surface;
    // drawing would otherwise continue into the copy.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    entry.copy = copy;
    return copy;
}

void SdlRenderTarget::FillRect(Rect dst, Color c) {
    if (dst.w <= 0 || dst.h <= 0 || c.a <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_FRect r{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderTarget::SetClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges widen outward so that partly covered pixels stay visible: x 10.6 and width 4.2 clip to
    // 10 to 15.
    int x0 = (int)std::floor(r->x), y0 = (int)std::floor(r->y);
    int x1 = (int)std::ceil(r->x + r->w), y1 = (int)std::ceil(r->y + r->h);
    // SDL reads an empty rectangle as "no clip"; clip to a pixel outside the target instead.
    SDL_Rect c = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderTarget::Present() {
    // An offscreen target has no window to show; its result is already in surface_.
    if (!surface_) SDL_RenderPresent(renderer_);
}

// The caller frees the result only if owned comes back true. Offscreen, it is the live surface
// itself, which later draws change. For a window, call this before Present, after which SDL no
// longer guarantees the back buffer's contents.
SDL_Surface* SdlRenderTarget::Snapshot(bool& owned) {
    // SDL may batch draw commands; without the flush, reading the surface directly could miss the
    // latest ones.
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

namespace {
// An SDL stream that appends what is written to a byte vector.
size_t AppendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // Returning the full count reports success; fewer items would be a write error to SDL.
    return count;
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
int CloseBytes(SDL_RWops* rw) {
    // Only the stream is freed, since the byte vector belongs to the caller of EncodePNG.
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

bool SdlRenderTarget::EncodePNG(std::vector<unsigned char>* png, std::string* err) {
    bool owned = false;
    SDL_Surface* s = Snapshot(owned);
    if (!s) {
        SetError(err, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    SDL_RWops* rw = SDL_AllocRW();
    // Stays -1 if no stream could be allocated, so that case still releases the snapshot before
    // reporting the error.
    int rc = -1;
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->write = AppendBytes;
        rw->seek = NoSeek;
        rw->close = CloseBytes;
        // Bytes are added after whatever png already holds; it must not be null.
        rw->hidden.unknown.data1 = png;
        // The final 1 makes SDL_image close the stream, which runs CloseBytes, so rw must not be
        // freed or used afterwards.
        rc = IMG_SavePNG_RW(s, rw, 1);
    }
    if (owned) SDL_FreeSurface(s);
    if (rc != 0 || png->empty()) {
        SetError(err, std::string("cannot encode the frame: ") + IMG_GetError());
        return false;
    }
    return true;
}

uint32_t SdlRenderTarget::PixelAt(int x, int y) {
    // Outside the target the answer is 0, the same value as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    SDL_RenderFlush(renderer_);
    Uint8 px[4] = {0, 0, 0, 0};
    if (surface_) {
        const Uint8* row = (const Uint8*)surface_->pixels + y * surface_->pitch;
        Uint32 v;
        // The surface stores pixels in kDrawFormat, so the raw value is copied out and SDL_GetRGBA
        // sorts its channels.
        SDL_memcpy(&v, row + x * 4, 4);
        SDL_GetRGBA(v, surface_->format, &px[0], &px[1], &px[2], &px[3]);
    } else {
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    }
    // Red ends up in the highest byte and alpha in the lowest: opaque red is 0xFF0000FF for both
    // kinds of target.
    return (uint32_t)px[0] << 24 | (uint32_t)px[1] << 16 | (uint32_t)px[2] << 8 | px[3];
}

}  // namespace engine
