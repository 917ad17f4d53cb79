/*
 * Opens the game's window, picks how it is drawn, and feeds SDL's events to Input each frame.
 * Open() creates the SDL window, then its renderer, then the render target that borrows the
 * renderer, and the destructor undoes this in reverse. PollEvents() turns every pointer position
 * into drawable pixels measured from the left edge of the game's own column. Drawing goes through
 * Target() and is shown by Present().
 */
#include "engine/sdl/Window.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/Input.h"
#include "engine/scene/Camera.h"
#include "engine/sdl/SdlRenderTarget.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderTarget> target;
};

RendererKind ChooseRenderer(const std::string& renderNodes) {
    const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" all mean that software rendering was not asked for, while any other
    // value, such as "1", settles the choice.
    if (soft && *soft && std::strcmp(soft, "0") != 0) return RendererKind::Software;
    std::error_code ec;
    // With the error code passed in, a folder that is missing or cannot be opened gives an empty
    // walk instead of an exception, and the result is then Software.
    for (const auto& entry : std::filesystem::directory_iterator(renderNodes, ec)) {
        std::string name = entry.path().filename().string();
        // A node counts only if this process may both read and write it; one that exists but is
        // closed to the user does not lead to OpenGL.
        if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0)
            return RendererKind::OpenGL;
    }
    return RendererKind::Software;
}

bool ParseRendererKind(const std::string& text, RendererKind* kind) {
    if (text == "auto")
        *kind = RendererKind::Auto;
    else if (text == "opengl")
        *kind = RendererKind::OpenGL;
    else if (text == "software")
        *kind = RendererKind::Software;
    else
        return false;
    return true;
}

std::unique_ptr<Window> Window::Open(const std::string& title, int w, int h, std::string* error,
                                     RendererKind kind) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before anything can be uploaded;
    // "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto win = std::unique_ptr<Window>(new Window());
    win->impl_ = std::make_unique<Impl>();
    auto& m = *win->impl_;
    m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        // Returning here destroys win, whose destructor copes with a window or renderer that was
        // never made.
        return nullptr;
    }
    if (kind == RendererKind::Auto) kind = ChooseRenderer();
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);  // the player's own choice wins
    // A forced driver overrides even an explicit kind: with the hint at "opengl", a request for
    // Software still takes the accelerated branch.
    bool software = forced ? std::strcmp(forced, "software") == 0 : kind == RendererKind::Software;
    if (software) {
        // Blit straight into the window's own pixels; SDL would otherwise show them through
        // an OpenGL texture and load the very driver this avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        m.renderer =
            SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // If no accelerated renderer with vsync can be made, any driver SDL can start will do.
        if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, 0);
    }
    if (!m.renderer) {
        *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    m.target = SdlRenderTarget::ForWindow(m.renderer);
    return win;
}

Window::~Window() {
    if (!impl_) return;
    // The target draws through the renderer without owning it, so it must go first, and the
    // renderer goes before the window it was made for.
    impl_->target.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
}

bool Window::PollEvents() {
    SDL_Event e;
    int w = Width(), h = Height();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    // Mouse events come in window units. With a window 400 units wide and 800 pixels of output, sx
    // is 2, so a mouse at x 100 lands on pixel 200 before left is subtracted.
    float sx = (float)w / (float)ww, sy = (float)h / (float)wh;  // high-dpi scale
    // The game reads pointer positions on its own screen, a column of the window.
    const float left = (float)Camera::screenLeft;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Events still queued behind the quit are left unread.
                return false;
            case SDL_MOUSEMOTION:
                Input::PointerMove({e.motion.x * sx - left, e.motion.y * sy});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown({e.button.x * sx - left, e.button.y * sy});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp({e.button.x * sx - left, e.button.y * sy});
                break;
            case SDL_MOUSEWHEEL:
                Input::Wheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the pixel size directly and need no sx or sy.
                Input::TouchDown((int)e.tfinger.fingerId,
                                 {e.tfinger.x * w - left, e.tfinger.y * h});
                break;
            case SDL_FINGERMOTION:
                Input::TouchMove((int)e.tfinger.fingerId,
                                 {e.tfinger.x * w - left, e.tfinger.y * h});
                break;
            case SDL_FINGERUP:
                Input::TouchUp((int)e.tfinger.fingerId, {e.tfinger.x * w - left, e.tfinger.y * h});
                break;
            default:
                break;
        }
    }
    return true;
}

RenderTarget& Window::Target() {
    return *impl_->target;
}

void Window::Present() {
    SDL_RenderPresent(impl_->renderer);
}

int Window::Width() const {
    int w = 0, h = 0;
    // Asks the renderer, not the window, because on a high-dpi screen the output has more pixels
    // than the window has units.
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

std::string Window::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "";
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

}  // namespace engine
