#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/SurfaceTexture.h"
#include "engine/Window.h"

using namespace engine;

// A window keeps its own copy of what it has drawn: pictures that can be decoded again
// give up their pixels once uploaded, and drawing them again must not decode them anew.
TEST(WindowTarget, DrawsALazyPictureFromItsUploadWithoutDecodingAgain) {
    std::string err;
    auto window = Window::Open("test", 64, 64, &err);
    if (!window) GTEST_SKIP() << "no video driver: " << err;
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
        window->Target().Clear({0, 0, 0, 1});
        window->Target().Draw(*tex, p);
        window->Present();
    }
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(tex->Width(), 8);
    EXPECT_NE(tex->Surface(), nullptr);  // asked for, the pixels come back
    EXPECT_EQ(decodes, 2);
}
