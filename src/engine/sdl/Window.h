#pragma once
// The game's window: a resizable, phone-shaped SDL window with a vsync renderer. Turns
// SDL's mouse, touch and wheel events into engine::Input.
//
// Where there is no GPU, OpenGL would be Mesa's llvmpipe, a CPU rasteriser that takes
// about 140 MB for any program drawing two textures; SDL's software renderer (with
// stretched copies kept, see SdlRenderTarget) draws this game's frames in less time and
// under half the memory, so Auto picks it there and OpenGL everywhere else.
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

namespace engine {

enum class RendererKind { Auto, OpenGL, Software };

// Auto's choice: software when no GPU render node can be opened or Mesa is told to
// rasterise in software; `renderNodes` is the folder of DRI nodes (a parameter for tests).
RendererKind ChooseRenderer(const std::string& renderNodes = "/dev/dri");
// "auto", "opengl", "software"; false for any other text.
bool ParseRendererKind(const std::string& text, RendererKind* kind);

class Window {
  public:
    static std::unique_ptr<Window> Open(const std::string& title, int w, int h, std::string* error,
                                        RendererKind kind = RendererKind::Auto);
    ~Window();
    // Feeds this frame's events to Input; false once the player closes the window.
    bool PollEvents();
    RenderTarget& Target();
    void Present();
    int Width() const;  // drawable pixels
    int Height() const;
    // The SDL render driver in use ("opengl", "software", ...).
    std::string RendererName() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
