/*
 * Holds a texture's pixels as an RGBA32 SDL surface that the texture owns, either handed over
 * ready-made or decoded when Surface() is first called. Both ways end in the same pixel format and
 * blend mode. Textures with a decoder can drop their pixels and make them again, while ready-made
 * ones keep theirs until they die.
 */
#include "engine/sdl/SurfaceTexture.h"

namespace engine {

std::shared_ptr<SurfaceTexture> SurfaceTexture::FromSurface(SDL_Surface* s, std::string name) {
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed even if the conversion failed, so the caller must not touch s after
        // this call.
        SDL_FreeSurface(s);
        if (!c) return nullptr;
        s = c;
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    auto t = std::shared_ptr<SurfaceTexture>(new SurfaceTexture());
    t->surface_ = s;
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<SurfaceTexture> SurfaceTexture::Lazy(int w, int h, std::string name,
                                                     std::function<SDL_Surface*()> decode) {
    auto t = std::shared_ptr<SurfaceTexture>(new SurfaceTexture());
    t->lazyW_ = w;
    t->lazyH_ = h;
    t->decode_ = std::move(decode);
    t->name_ = std::move(name);
    return t;
}

SDL_Surface* SurfaceTexture::Surface() const {
    // A failed decode leaves surface_ null, so the next call runs decode_ again.
    if (!surface_ && decode_) {
        SDL_Surface* s = decode_();
        if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            s = c;
        }
        if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        surface_ = s;
    }
    return surface_;
}

void SurfaceTexture::DropPixels() const {
    if (!decode_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SurfaceTexture::~SurfaceTexture() {
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
