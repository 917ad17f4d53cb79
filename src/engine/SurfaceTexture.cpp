/*
 * Wraps an SDL surface as an RGBA32 texture and frees it at the end.
 */
#include "SurfaceTexture.h"

namespace engine {

// s is consumed even when conversion fails and null comes back, so the caller must not touch it
// afterwards.
std::shared_ptr<SurfaceTexture> SurfaceTexture::FromSurface(SDL_Surface* s, std::string name) {
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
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

SurfaceTexture::~SurfaceTexture() {
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
