/*
 * Draws small scenes into a 64x64 offscreen target and reads single pixels back to check ordering,
 * transforms, tint, culling, clipping, texture caching and screenshots. Sprites come from fixture
 * pictures through a global asset root, which each fixture sets before it loads anything. Most
 * tests render once and then read further pixels from the same frame, so the expected coordinates
 * follow from the camera's 100 pixels per unit. The later tests cover which asset names are
 * accepted, the sizes sprites load at, and a particle burst that is followed from its first frame
 * until its object is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Assets.h"
#include "engine/render/ParticlePuff.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/sdl/SdlRenderTarget.h"
#include "engine/sdl/SurfaceTexture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The source folder is fixed at compile time, so the pictures are found whatever directory the
// tests run from.
const std::string kFixtures = std::string(POND_SOURCE_DIR) + "/tests/fixtures/render";

constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kGreen = 0x00ff00ff, kBlack = 0x000000ff;

// Channels of 0xRRGGBBAA within a rounding step of each other.
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tol = 2) {
    // Each pass compares one 8-bit channel. Comparing the packed numbers directly would weigh red
    // far above alpha and let one channel's error spill into the next.
    for (int shift = 0; shift < 32; shift += 8) {
        int g = (got >> shift) & 255, w = (want >> shift) & 255;
        if (std::abs(g - w) > tol) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got %08x, want %08x", got, want);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

// A 64x64 target and a camera 0.64 units tall: one world unit is 100 pixels, the same as
// SpriteRenderer::pixelsPerUnit, so a 20 px fixture covers 20 screen pixels.
struct RenderFixture : ::testing::Test {
    Scene scene{"render"};
    Camera* camera = nullptr;
    // Creation can fail and give null, which SetUp turns into a fatal failure before a test uses
    // the target.
    std::unique_ptr<SdlRenderTarget> target = SdlRenderTarget::Offscreen(64, 64);
    WorldRenderer renderer;

    void SetUp() override {
        ASSERT_NE(target, nullptr);
        // The root is global and other tests point it elsewhere, so it is set anew for each test.
        Assets::SetRoot(kFixtures);
        camera = scene.CreateObject("Camera")->AddComponent<Camera>();
        // This is half the visible height: 0.64 units over 64 rows gives 100 pixels per unit.
        camera->orthographicSize = 0.32f;
        camera->background = Color{0, 0, 0, 1};
    }
    void TearDown() override { scene.DestroyNow(); }

    SpriteRenderer* AddSprite(const std::string& name, const std::string& asset, Vec2 pos,
                              int order = 0) {
        Object* o = scene.CreateObject(name);
        o->localPosition = {pos.x, pos.y, 0};
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Assets::Sprite(asset);
        // A failed load is reported with its reason but does not stop the helper, which still
        // returns the renderer.
        EXPECT_NE(sr->sprite, nullptr) << Assets::LastError();
        sr->sortingOrder = order;
        return sr;
    }
    // Draws the whole scene again and returns one pixel. Further reads of the same frame go
    // through target->PixelAt and cost no redraw.
    uint32_t Render(int x, int y) {
        renderer.Draw(scene, *camera, *target);
        return target->PixelAt(x, y);
    }
};

}  // namespace

TEST_F(RenderFixture, SortingOrderDecidesWhichSpriteIsOnTopAndTreeOrderBreaksTies) {
    struct Case {
        int greenOrder, halvesOrder;
        uint32_t atLeftHalf;
    } cases[] = {
        {1, 0, kGreen},  // green is first in the tree but sorts above
        {0, 1, kRed},
        {-5, -5, kRed},  // equal: the later object is drawn last
    };
    for (const auto& c : cases) {
        auto* green = AddSprite("Green", "green", {0, 0}, c.greenOrder);
        auto* halves = AddSprite("Halves", "halves", {0, 0}, c.halvesOrder);
        // A centred 20 px sprite covers 22..42, so x 27 lies in the left half, where "halves" is
        // red and "green" is green.
        EXPECT_TRUE(Near(Render(27, 32), c.atLeftHalf))
            << "orders " << c.greenOrder << "/" << c.halvesOrder;
        EXPECT_TRUE(Near(target->PixelAt(5, 5), kBlack)) << "background outside the sprites";
        EXPECT_EQ(renderer.DrawnCount(), 2);
        Object::Destroy(green->GetObject());
        Object::Destroy(halves->GetObject());
        // Runs the deferred destruction; otherwise the next case would draw this pair as well and
        // the count of 2 would fail.
        scene.Frame(0);
    }
}

TEST_F(RenderFixture, FlipXAndNegativeScaleMirrorAndCancelEachOther) {
    struct Case {
        bool flipX;
        float scaleX;
        uint32_t left, right;
    } cases[] = {
        {false, 1, kRed, kBlue},
        {true, 1, kBlue, kRed},
        {false, -1, kBlue, kRed},
        {true, -1, kRed, kBlue},
    };
    auto* sr = AddSprite("Halves", "halves", {0, 0});
    for (const auto& c : cases) {
        sr->flipX = c.flipX;
        sr->GetObject()->localScale = {c.scaleX, 1, 1};
        // Columns 24 and 39 fall on either side of the middle at 32. One mirroring swaps the
        // colours and two restore them.
        EXPECT_TRUE(Near(Render(24, 32), c.left)) << "flipX " << c.flipX << " scale " << c.scaleX;
        EXPECT_TRUE(Near(target->PixelAt(39, 32), c.right))
            << "flipX " << c.flipX << " scale " << c.scaleX;
    }
}

TEST_F(RenderFixture, PositionScalePivotAndRotationFollowTheCamera) {
    auto* sr = AddSprite("Halves", "halves", {0.1f, 0.1f});
    // World (0.1, 0.1) is 10 px right of and 10 px above the centre: covers x 32..52, y 12..32.
    EXPECT_TRUE(Near(Render(35, 15), kRed));
    // The sprite's left half is x 32..42, so 49 is in the blue half, while 30 lies just outside
    // the sprite.
    EXPECT_TRUE(Near(target->PixelAt(49, 29), kBlue));
    EXPECT_TRUE(Near(target->PixelAt(30, 22), kBlack));

    // A quarter turn counter-clockwise brings the red left half to the bottom.
    sr->GetObject()->localPosition = {0, 0, 0};
    sr->GetObject()->localRotation = 90;
    // Rows grow downwards, so the bottom half is rows 32..42 and row 39 is red.
    EXPECT_TRUE(Near(Render(32, 39), kRed));
    EXPECT_TRUE(Near(target->PixelAt(32, 25), kBlue));

    // Pivot at the bottom left corner: the sprite grows up and right from the origin, and
    // the camera moving right moves it left on screen.
    sr->GetObject()->localRotation = 0;
    sr->pivot = {0, 0};
    sr->GetObject()->localScale = {2, 1, 1};  // 40 px wide: red 0..20, blue 20..40
    camera->GetObject()->localPosition = {0.1f, 0, 0};
    // The world origin is now at column 22, so the sprite covers x 22..62 with red up to 42, and
    // rows 12..32. Row 34 is therefore below it.
    EXPECT_TRUE(Near(Render(25, 20), kRed));
    EXPECT_TRUE(Near(target->PixelAt(45, 20), kBlue));
    EXPECT_TRUE(Near(target->PixelAt(25, 34), kBlack));
}

TEST_F(RenderFixture, TintAlphaBlendsOverTheBackgroundAndTintColourMultiplies) {
    auto* sr = AddSprite("Green", "green", {0, 0});
    sr->color = Color{1, 1, 1, 0.5f};
    // Half of full green over black is about 128, or 0x80; the tolerance of 3 absorbs rounding in
    // the blend.
    EXPECT_TRUE(Near(Render(32, 32), 0x008000ff, 3));
    camera->background = Color{1, 0, 0, 1};
    // The same tint over red keeps half of the red, so both channels come out near 0x80.
    EXPECT_TRUE(Near(Render(32, 32), 0x808000ff, 3));
    sr->color = Color{1, 0.25f, 1, 1};
    // With full alpha the red background no longer shows, and green is multiplied to 255 * 0.25,
    // about 0x40.
    EXPECT_TRUE(Near(Render(32, 32), 0x004000ff, 3));
}

TEST_F(RenderFixture, HiddenInvisibleAndOffScreenSpritesAreNotDrawn) {
    auto* a = AddSprite("A", "green", {0, 0});
    auto* b = AddSprite("B", "green", {0, 0});
    auto* far = AddSprite("Far", "green", {3, 0});
    a->visible = false;
    b->GetObject()->SetActive(false);
    EXPECT_TRUE(Near(Render(32, 32), kBlack));
    EXPECT_EQ(renderer.DrawnCount(), 0);
    // Only Far counts as culled. The invisible and the inactive sprite appear in neither count.
    EXPECT_EQ(renderer.CulledCount(), 1);
    // Just overlapping the right edge is drawn.
    far->GetObject()->localPosition = {0.40f, 0, 0};
    EXPECT_TRUE(Near(Render(63, 32), kGreen));
    EXPECT_EQ(renderer.DrawnCount(), 1);
}

TEST_F(RenderFixture, SortByYDrawsLowerSpritesInFrontWithinAnOrder) {
    AddSprite("Low", "green", {0, -0.05f});
    AddSprite("High", "halves", {0, 0.05f});
    // The sprites overlap at rows 27..37; tree order puts the later (high) one in front.
    EXPECT_TRUE(Near(Render(27, 32), kRed));
    // Both sprites have order 0, so sorting by height only takes the place of tree order here; Low
    // is nearer the bottom and comes to the front.
    renderer.sortByY = true;
    EXPECT_TRUE(Near(Render(27, 32), kGreen));
}

TEST_F(RenderFixture, UploadsFollowPixelChangesAndAreFreedWithTheTexture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    auto tex = SurfaceTexture::FromSurface(s, "dyn");
    Object* o = scene.CreateObject("Dyn");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = tex;
    // The 4 px picture is given an explicit size of 0.2 units, so it covers 20 px on screen.
    sr->size = {0.2f, 0.2f};
    EXPECT_TRUE(Near(Render(32, 32), kRed));
    EXPECT_EQ(target->CachedTextureCount(), 1u);

    // Pixels are changed behind the renderer's back. The old upload stays in use until Touch marks
    // the texture as changed.
    SDL_FillRect(tex->Surface(), nullptr, SDL_MapRGBA(tex->Surface()->format, 0, 0, 255, 255));
    EXPECT_TRUE(Near(Render(32, 32), kRed)) << "unchanged revision keeps the upload";
    tex->Touch();
    EXPECT_TRUE(Near(Render(32, 32), kBlue));

    sr->sprite.reset();
    // Both the sprite and this local pointer have to let go before the texture can die; one more
    // frame later its upload is gone.
    tex.reset();
    Render(32, 32);
    EXPECT_EQ(target->CachedTextureCount(), 0u);
}

// A picture drawn shrunk frame after frame is stretched once and then blitted from its
// copy; what the player sees must not change when the copy takes over (tint, alpha,
// clip), and the copy goes once the picture is no longer drawn at that size or dies.
TEST_F(RenderFixture, ShrunkPicturesLookTheSameOnceTheirStretchedCopyTakesOver) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{8, 0, 8, 16};
    // The right half is blue with alpha 128, so the comparison covers transparency within the
    // picture as well as the tint's.
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    auto tex = SurfaceTexture::FromSurface(s, "halves");
    auto frame = [&](bool draw) {
        // With draw false a frame consists of this clear alone, which is how the test lets time
        // pass without using the picture.
        target->Clear({0, 1, 0, 1});
        if (!draw) return std::vector<uint32_t>{};
        Rect clip{0, 0, 40, 64};
        target->SetClip(&clip);
        DrawParams p;
        // The 16 px picture is halved to 8 px. Both draws use that size and differ in tint, so a
        // single copy serves them.
        p.dst = {4, 4, 8, 8};
        p.tint = {1, 1, 1, 0.5f};
        target->Draw(*tex, p);
        // The picture spans x 36..44 and the clip ends at 40.
        p.dst = {36, 20, 8, 8};  // half outside the clip
        p.tint = {1, 1, 1, 1};
        target->Draw(*tex, p);
        target->SetClip(nullptr);
        std::vector<uint32_t> px;
        // The 48 x 32 region takes in both drawn squares and some background around them.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) px.push_back(target->PixelAt(x, y));
        return px;
    };
    // The first frame draws straight from the picture and makes no copy; it is the reference for
    // the frames that follow.
    std::vector<uint32_t> direct = frame(true);
    EXPECT_EQ(target->ScaledCopyCount(), 0u);
    for (int i = 0; i < 2; ++i) {
        std::vector<uint32_t> copied = frame(true);
        EXPECT_EQ(target->ScaledCopyCount(), 1u);
        // The index k runs row by row, so k = 100 is pixel 4,2. The direct frame counts as the
        // first, hence i + 2 in the message.
        for (size_t k = 0; k < direct.size(); ++k)
            ASSERT_TRUE(Near(copied[k], direct[k], 3))
                << "frame " << i + 2 << " pixel " << k % 48 << "," << k / 48;
    }
    // Column 41 is inside the second square but right of the clip, so it must still show the green
    // clear colour.
    EXPECT_TRUE(Near(target->PixelAt(41, 24), 0x00ff00ff)) << "the clip still holds";
    frame(false);
    frame(false);  // a whole frame without it
    EXPECT_EQ(target->ScaledCopyCount(), 0u);
    frame(true);
    // After being dropped, the copy again takes two frames of drawing to come back.
    frame(true);
    EXPECT_EQ(target->ScaledCopyCount(), 1u);
    tex.reset();
    // Once the texture is dead, a single frame is enough for its copy to go.
    frame(false);
    EXPECT_EQ(target->ScaledCopyCount(), 0u);
}

TEST_F(RenderFixture, ClipRestrictsDrawing) {
    auto tex = Assets::Sprite("green");
    ASSERT_NE(tex, nullptr);
    target->Clear({0, 0, 0, 1});
    Rect clip{0, 0, 32, 64};
    target->SetClip(&clip);
    DrawParams p;
    p.dst = {0, 0, 64, 64};
    // The picture would fill the target, but the clip keeps it left of column 32, so column 50
    // stays black.
    target->Draw(*tex, p);
    target->SetClip(nullptr);
    // Drawn after the clip is lifted: blue at column 50 shows that a null clip really opens the
    // full width again.
    target->FillRect({0, 60, 64, 4}, Color{0, 0, 1, 1});
    EXPECT_TRUE(Near(target->PixelAt(10, 10), kGreen));
    EXPECT_TRUE(Near(target->PixelAt(50, 10), kBlack));
    EXPECT_TRUE(Near(target->PixelAt(50, 62), kBlue));
}

TEST_F(RenderFixture, ScreenshotWritesAPngThatLoadsBackWithTheSamePixels) {
    AddSprite("Halves", "halves", {0, 0});
    renderer.Draw(scene, *camera, *target);
    // The process id in the name keeps test runs at the same time from sharing a folder.
    fs::path dir = fs::temp_directory_path() / ("pond-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string err;
    ASSERT_TRUE(Screenshot::Save(*target, (dir / "shot.png").string(), &err)) << err;
    // The parent folder does not exist, so saving must fail and the message must name the file.
    EXPECT_FALSE(Screenshot::Save(*target, (dir / "no/such/dir/x.png").string(), &err));
    EXPECT_NE(err.find("x.png"), std::string::npos) << err;

    // The root is left on this temporary folder, which is removed below; tests that load pictures
    // set it again first.
    Assets::SetRoot(dir.string());
    auto back = std::dynamic_pointer_cast<SurfaceTexture>(Assets::Sprite("shot"));
    ASSERT_NE(back, nullptr) << Assets::LastError();
    ASSERT_EQ(back->Width(), 64);
    // Packs the four bytes as 0xRRGGBBAA to match PixelAt. Rows are stepped by pitch because a
    // surface row may be longer than its pixels.
    auto px = [&](int x, int y) {
        const uint8_t* p =
            (const uint8_t*)back->Surface()->pixels + y * back->Surface()->pitch + x * 4;
        return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
    };
    // PNG is lossless, so these compare exactly, at one point in the red half, one in the blue
    // half and one in the background.
    EXPECT_EQ(px(27, 32), target->PixelAt(27, 32));
    EXPECT_EQ(px(37, 32), target->PixelAt(37, 32));
    EXPECT_EQ(px(2, 2), target->PixelAt(2, 2));
    fs::remove_all(dir);
}

// --- Assets --------------------------------------------------------------------------------

struct AssetsFixture : ::testing::Test {
    // Two sibling folders: the root that names are resolved in, and one beside it whose files must
    // stay out of reach.
    fs::path root, outside;
    void SetUp() override {
        fs::path base = fs::temp_directory_path() / ("pond-assets-" + std::to_string(::getpid()));
        root = base / "root";
        outside = base / "outside";
        fs::create_directories(root / "Fish");
        fs::create_directories(outside);
        fs::copy_file(kFixtures + "/halves.svg", root / "Fish" / "halves.svg");
        fs::copy_file(kFixtures + "/green.svg", outside / "secret.svg");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(outside / "secret.json") << "{}";
        std::ofstream(root / "data.json") << "{}";
        // The two links sit inside the root but lead out of it, one to a file and one to a folder,
        // so the names alone look harmless.
        fs::create_symlink(outside / "secret.svg", root / "escape.svg");
        fs::create_symlink(outside, root / "linkdir");
        Assets::SetRoot(root.string());
    }
    void TearDown() override {
        Assets::SetRoot(kFixtures);
        // The parent holds both folders. Removal deletes the links themselves and does not follow
        // them.
        fs::remove_all(root.parent_path());
    }
};

TEST_F(AssetsFixture, NamesOutsideTheFolderAreRejectedWithAReason) {
    struct Case {
        std::string name, reason;
    } cases[] = {
        {"../x", ".."},       {"Fish/../../outside/secret", ".."}, {"/etc/passwd", "relative"},
        {"escape", "leaves"}, {"linkdir/secret", "leaves"},        {"Fish/missing", "not found"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        // The linked targets really exist, so "escape" and "linkdir/secret" have to be refused for
        // where they lead, not for being missing. The reason text tells those refusals apart.
        EXPECT_EQ(Assets::Sprite(c.name), nullptr) << c.name;
        EXPECT_NE(Assets::LastError().find(c.reason), std::string::npos)
            << c.name << ": " << Assets::LastError();
    }
    EXPECT_EQ(Assets::Resolve("../outside/secret.json"), "");
    // Resolve takes the name with its extension. SetUp created this file, so again it is the link
    // that causes the refusal.
    EXPECT_EQ(Assets::Resolve("linkdir/secret.json"), "");
    EXPECT_NE(Assets::LastError().find("leaves"), std::string::npos);
    EXPECT_EQ(Assets::Resolve("/etc/passwd"), "");
}

TEST_F(AssetsFixture, SpritesLoadAtTheSizeAskedForAndAreCachedByNameAndSize) {
    auto natural = Assets::Sprite("Fish/halves");
    ASSERT_NE(natural, nullptr) << Assets::LastError();
    EXPECT_EQ(natural->Width(), 20);
    EXPECT_EQ(natural->Name(), "Fish/halves");
    // Compares pointers: asking again for the same name and size returns the same texture object.
    EXPECT_EQ(Assets::Sprite("Fish/halves"), natural);

    auto wide = Assets::Sprite("Fish/halves", 40, 0);
    // A height of 0 means it follows from the width: the natural picture is square, so 40 wide
    // gives 40 high. Each size is a texture of its own.
    ASSERT_NE(wide, nullptr);
    EXPECT_NE(wide, natural);
    EXPECT_EQ(wide->Width(), 40);
    EXPECT_EQ(wide->Height(), 40);  // aspect ratio kept
    // With both sizes given the aspect ratio is not kept, and the picture is squeezed to 30 x 10.
    auto squat = Assets::Sprite("Fish/halves", 30, 10);
    ASSERT_NE(squat, nullptr);
    EXPECT_EQ(squat->Width(), 30);
    EXPECT_EQ(squat->Height(), 10);

    std::string data = Assets::Resolve("data.json");
    // Resolve returns the path with links resolved, so the expected path is made canonical too;
    // the temporary folder may itself sit behind a link.
    EXPECT_EQ(data, fs::canonical(root / "data.json").string());
}

TEST(AssetsGradient, PercentGradientsRasteriseAcrossTheirWidth) {
    Assets::SetRoot(kFixtures);
    auto t = std::dynamic_pointer_cast<SurfaceTexture>(Assets::Sprite("fade"));
    ASSERT_NE(t, nullptr) << Assets::LastError();
    // Picks row 10. Pixels are 4 bytes wide, so column * 4 reads the first channel of that column.
    const uint8_t* row = (const uint8_t*)t->Surface()->pixels + 10 * t->Surface()->pitch;
    EXPECT_LT(row[1 * 4], 40);    // dark at the left
    EXPECT_GT(row[38 * 4], 215);  // light at the right
}

// --- ParticlePuff ------------------------------------------------------------------------

TEST_F(RenderFixture, ParticlePuffSpreadsOutFadesAndEnds) {
    Object* o = scene.CreateObject("Puff");
    auto* puff = o->AddComponent<ParticlePuff>();
    puff->count = 6;
    puff->duration = 1;
    puff->distance = 0.25f;
    puff->particleSize = {0.04f, 0.04f};
    puff->color = Color{1, 1, 1, 1};
    puff->seed = 42;
    puff->destroyWhenDone = true;
    scene.Activate();
    // Watches the object without keeping it alive, so it turns false once the puff has destroyed
    // its owner.
    Ref<Object> ref(o);

    renderer.Draw(scene, *camera, *target);
    EXPECT_EQ(renderer.DrawnCount(), 0) << "nothing before the first frame";
    // With no time passing, the frame starts the puff but leaves it at its first moment, with all
    // six particles still at the centre.
    Time::deltaTime = 0;
    scene.Frame(0);  // Start plays it
    ASSERT_TRUE(puff->IsPlaying());
    ASSERT_EQ(puff->Particles().size(), 6u);
    renderer.Draw(scene, *camera, *target);
    EXPECT_EQ(renderer.DrawnCount(), 6);
    EXPECT_TRUE(Near(target->PixelAt(32, 32), 0xffffffff)) << "all start at the centre";

    // Half of the 1 second duration, advanced directly without a frame, so progress and alpha are
    // both 0.5.
    puff->Tick(0.5f);
    float alpha = puff->Alpha(), d0 = puff->Offset(0).Length();
    EXPECT_NEAR(alpha, 0.5f, 1e-5);
    // The lower bound is 0.0625 units, about 6 px, which takes the 4 px particle clear of the
    // centre; the upper bound is the full distance.
    EXPECT_GT(d0, 0.25f * 0.5f * 0.5f);
    EXPECT_LE(d0, 0.25f);
    renderer.Draw(scene, *camera, *target);
    Vec2 off = puff->Offset(0);
    // Turns world units into pixels from the centre at 32. Rows grow downwards, so y is
    // subtracted: an offset of (0.1, 0.05) lands on (42, 27).
    int px = 32 + (int)std::lround(off.x * 100), py = 32 - (int)std::lround(off.y * 100);
    uint32_t half = target->PixelAt(px, py);
    EXPECT_TRUE(Near(half, 0x808080ff, 4)) << "half way: half faded at its place";
    EXPECT_TRUE(Near(target->PixelAt(32, 32), kBlack)) << "the centre is empty again";

    // The same seed gives the same burst; the next play draws new directions.
    ParticlePuff twin;
    // The twin belongs to no object and is only given the count and seed, which is enough to
    // repeat the directions.
    twin.count = 6;
    twin.seed = 42;
    twin.Play();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(twin.Particles()[i].direction, puff->Particles()[i].direction);
    // Playing again goes on with the random sequence instead of starting it over from the seed.
    twin.Play();
    EXPECT_NE(twin.Particles()[0].direction, puff->Particles()[0].direction);

    // The step is both stored in the shared clock and passed to Frame. Twenty frames add a third
    // of a second, taking progress from 0.5 to about 0.83.
    Time::deltaTime = 1 / 60.f;
    for (int i = 0; i < 20; ++i) scene.Frame(Time::deltaTime);
    EXPECT_TRUE(puff->IsPlaying());
    EXPECT_NEAR(puff->Progress(), 0.5f + 20 / 60.f, 1e-4);
    Time::deltaTime = 0.2f;
    // A further 0.2 passes the end of the duration, so the puff finishes and its object is gone by
    // the end of this frame.
    scene.Frame(Time::deltaTime);
    EXPECT_FALSE(ref) << "destroyed when done";
    // The clock is static, so it is set to zero to keep this step out of later tests.
    Time::deltaTime = 0;
}
