#pragma once
// Engine-internal: a render target over an SDL renderer, either the window's or a software
// renderer drawing into an RGBA surface (screenshots, headless). Surface textures are
// uploaded on first use, refreshed when their pixels change and freed once they die.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTarget.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SurfaceTexture;

class SdlRenderTarget : public RenderTarget {
  public:
    // Draws through a renderer the caller owns (and keeps alive longer than this target).
    static std::unique_ptr<SdlRenderTarget> ForWindow(SDL_Renderer* renderer);
    // A software renderer on a w x h RGBA surface of its own; nullptr if SDL refuses.
    static std::unique_ptr<SdlRenderTarget> Offscreen(int w, int h);
    ~SdlRenderTarget() override;
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    int Width() const override;
    int Height() const override;
    void Clear(Color c) override;
    void Draw(const Texture& t, const DrawParams& p) override;
    void FillRect(Rect dst, Color c) override;
    void SetClip(const Rect* r) override;

    // Writes what has been drawn so far as a PNG.
    bool SavePNG(const std::string& path, std::string* err = nullptr);
    // The frame as the bytes of a PNG file.
    bool EncodePNG(std::vector<unsigned char>* png, std::string* err = nullptr);
    // One pixel of what has been drawn, as 0xRRGGBBAA (0 outside the target).
    uint32_t PixelAt(int x, int y);
    // Shows the frame (window targets).
    void Present();

    SDL_Renderer* Renderer() const { return renderer_; }
    // Uploaded textures currently held (drops when their textures die).
    size_t CachedTextureCount() const { return cache_.size(); }
    // Stretched copies currently held (software renderers).
    size_t ScaledCopyCount() const;
    // Frees the uploads of textures that have died.
    void Sweep();

  private:
    SdlRenderTarget() = default;
    SDL_Texture* Upload(const SurfaceTexture& t);
    // A copy of tex's src part stretched to w x h once it has been asked for two frames
    // running (software renderers only); nullptr means draw the stretch directly.
    SDL_Texture* Prescaled(SDL_Texture* tex, const int src[4], int w, int h);
    void DropUpload(SDL_Texture* tex);
    // The drawn pixels: the own surface, or a copy read back from the renderer.
    SDL_Surface* Snapshot(bool& owned);

    struct Uploaded {
        std::weak_ptr<const void> life;
        int revision = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only, owned with renderer_
    bool ownsRenderer_ = false;
    uint32_t blitFormat_ = 0;  // software renderers blit fastest from this format
    std::unordered_map<const Texture*, Uploaded> cache_;
    struct ScaledKey {
        SDL_Texture* source;
        int src[4], w, h;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct Scaled {
        SDL_Texture* copy = nullptr;  // none until asked for a second frame
        int lastFrame = 0;
    };
    std::map<ScaledKey, Scaled> scaled_;
    int frame_ = 0;
};

}  // namespace engine
