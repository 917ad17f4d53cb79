#pragma once
// Engine-internal: a texture backed by an SDL surface in RGBA32, uploaded lazily by each
// render target. Game code sees only Texture.
#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>  // targets built without SDL's include path (the tests)
#endif

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class SurfaceTexture : public Texture {
  public:
    // Takes ownership of s (converted to RGBA32 when it is another format).
    static std::shared_ptr<SurfaceTexture> FromSurface(SDL_Surface* s, std::string name);
    // A texture of a known size whose pixels are decoded when first needed, so pictures
    // that are never drawn cost nothing. A decode that fails leaves it empty.
    static std::shared_ptr<SurfaceTexture> Lazy(int w, int h, std::string name,
                                                std::function<SDL_Surface*()> decode);
    ~SurfaceTexture() override;
    int Width() const override { return surface_ ? surface_->w : lazyW_; }
    int Height() const override { return surface_ ? surface_->h : lazyH_; }
    SDL_Surface* Surface() const;
    // Frees the pixels of a texture that can decode them again (a window that has its own
    // copy on the graphics side does not need them); the next Surface() decodes anew.
    void DropPixels() const;
    // Bumped when the pixels change, so uploaded copies know to refresh.
    int Revision() const { return revision_; }
    void Touch() { ++revision_; }
    // Expires when this texture dies, so targets can free their uploaded copies.
    std::weak_ptr<const void> LifeToken() const { return token_; }

  private:
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::function<SDL_Surface*()> decode_;
    int lazyW_ = 0, lazyH_ = 0;
    int revision_ = 0;
    std::shared_ptr<const void> token_ = std::make_shared<int>(0);
};

}  // namespace engine
