#pragma once
// The game's window: a resizable, phone-shaped SDL window with a vsync renderer. Turns
// SDL's mouse, touch and wheel events into engine::Input.
#include <memory>
#include <string>

#include "RenderTarget.h"

namespace engine {

class Window {
  public:
    static std::unique_ptr<Window> Open(const std::string& title, int w, int h, std::string* error);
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
