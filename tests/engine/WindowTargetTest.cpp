#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/sdl/SdlRenderTarget.h"
#include "engine/sdl/SurfaceTexture.h"
#include "engine/sdl/Window.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Kind {
    RendererKind kind;
    const char* driver;  // what SDL reports
};

class WindowTarget : public ::testing::TestWithParam<Kind> {};

// A window keeps its own copy of what it has drawn: pictures that can be decoded again
// give up their pixels once uploaded, and drawing them again must not decode them anew.
// Both renderers must show the picture where it was drawn.
TEST_P(WindowTarget, DrawsALazyPictureFromItsUploadWithoutDecodingAgain) {
    std::string err;
    auto window = Window::Open("test", 64, 64, &err, GetParam().kind);
    if (!window) GTEST_SKIP() << "no video driver: " << err;
    EXPECT_EQ(window->RendererName(), GetParam().driver);
    int decodes = 0;
    auto tex = SurfaceTexture::Lazy(8, 8, "lazy", [&decodes] {
        ++decodes;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        return s;
    });
    DrawParams p;
    p.dst = {0, 0, 8, 8};
    for (int frame = 0; frame < 3; ++frame) {
        window->Target().Clear({0, 0, 1, 1});
        window->Target().Draw(*tex, p);
        auto& target = dynamic_cast<SdlRenderTarget&>(window->Target());
        EXPECT_EQ(target.PixelAt(4, 4), 0xFF0000FFu) << "frame " << frame;
        EXPECT_EQ(target.PixelAt(20, 20), 0x0000FFFFu) << "frame " << frame;
        window->Present();
    }
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(tex->Width(), 8);
    EXPECT_NE(tex->Surface(), nullptr);  // asked for, the pixels come back
    EXPECT_EQ(decodes, 2);
}

// A half-transparent picture blends over what is beneath it in either renderer.
TEST_P(WindowTarget, BlendsAHalfTransparentPicture) {
    std::string err;
    auto window = Window::Open("test", 64, 64, &err, GetParam().kind);
    if (!window) GTEST_SKIP() << "no video driver: " << err;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 128));
    auto tex = SurfaceTexture::FromSurface(s, "half");
    DrawParams p;
    p.dst = {0, 0, 8, 8};
    window->Target().Clear({0, 0, 1, 1});
    window->Target().Draw(*tex, p);
    uint32_t px = dynamic_cast<SdlRenderTarget&>(window->Target()).PixelAt(4, 4);
    int r = px >> 24, g = (px >> 16) & 255, b = (px >> 8) & 255;
    EXPECT_NEAR(r, 128, 3);
    EXPECT_EQ(g, 0);
    EXPECT_NEAR(b, 127, 3);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowTarget,
                         ::testing::Values(Kind{RendererKind::OpenGL, "opengl"},
                                           Kind{RendererKind::Software, "software"}),
                         [](const auto& info) { return std::string(info.param.driver); });

// OpenGL only where a GPU render node can be opened; otherwise it would be a CPU
// rasteriser, and Mesa's own switch to software is obeyed too.
TEST(ChooseRenderer, OpenGLOnlyWithAnOpenableRenderNode) {
    struct Case {
        const char* name;
        std::vector<const char*> nodes;
        int mode;           // of the nodes
        const char* force;  // LIBGL_ALWAYS_SOFTWARE, or null
        RendererKind want;
    } cases[] = {
        {"NoFolder", {}, 0, nullptr, RendererKind::Software},
        {"CardOnly", {"card0"}, 0666, nullptr, RendererKind::Software},
        {"RenderNode", {"card0", "renderD128"}, 0666, nullptr, RendererKind::OpenGL},
        {"RenderNodeForcedSoftware", {"renderD128"}, 0666, "1", RendererKind::Software},
        {"RenderNodeSoftwareOff", {"renderD128"}, 0666, "0", RendererKind::OpenGL},
    };
    const char* saved = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    std::string savedValue = saved ? saved : "";
    for (const auto& c : cases) {
        fs::path dir = fs::temp_directory_path() / ("pond-dri-" + std::to_string(getpid()));
        fs::remove_all(dir);
        if (!c.nodes.empty()) fs::create_directories(dir);
        for (const char* n : c.nodes) {
            std::ofstream(dir / n).put('x');
            chmod((dir / n).c_str(), c.mode);
        }
        if (c.force)
            setenv("LIBGL_ALWAYS_SOFTWARE", c.force, 1);
        else
            unsetenv("LIBGL_ALWAYS_SOFTWARE");
        EXPECT_EQ(ChooseRenderer(dir.string()), c.want) << c.name;
        fs::remove_all(dir);
    }
    if (saved)
        setenv("LIBGL_ALWAYS_SOFTWARE", savedValue.c_str(), 1);
    else
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

}  // namespace
