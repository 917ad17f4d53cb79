#include "engine/render/Screenshot.h"

#include "engine/sdl/SdlRenderTarget.h"

namespace engine {

bool Screenshot::Save(RenderTarget& target, const std::string& path, std::string* err) {
    if (auto* sdl = dynamic_cast<SdlRenderTarget*>(&target)) return sdl->SavePNG(path, err);
    if (err) *err = "this render target keeps no pixels to save";
    return false;
}

}  // namespace engine
