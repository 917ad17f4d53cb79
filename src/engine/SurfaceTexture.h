#pragma once
// Engine-internal: a texture backed by an SDL surface in RGBA32, uploaded lazily by each
// render target. Game code sees only Texture.
#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>  // targets built without SDL's include path (the tests)
#endif

#include <memory>
#include <string>

#include "Texture.h"

namespace engine {

class SurfaceTexture : public Texture {
public:
    // Takes ownership of s (converted to RGBA32 when it is another format).
    static std::shared_ptr<SurfaceTexture> FromSurface(SDL_Surface* s, std::string name);
    ~SurfaceTexture() override;
    int Width() const override { return surface_ ? surface_->w : 0; }
    int Height() const override { return surface_ ? surface_->h : 0; }
    SDL_Surface* Surface() const { return surface_; }
    // Bumped when the pixels change, so uploaded copies know to refresh.
    int Revision() const { return revision_; }
    void Touch() { ++revision_; }
    // Expires when this texture dies, so targets can free their uploaded copies.
    std::weak_ptr<const void> LifeToken() const { return token_; }

private:
    SDL_Surface* surface_ = nullptr;
    int revision_ = 0;
    std::shared_ptr<const void> token_ = std::make_shared<int>(0);
};

}  // namespace engine
