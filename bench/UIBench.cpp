/*
 * Measures hit-testing and drawing of a nested UI tree without any real graphics output. Both
 * benchmarks build the same tree once and then walk it in every iteration, the first with a point
 * and the second with a target that only counts calls. Their argument is the number of panels, and
 * throughput is reported per image in the tree, so runs of different sizes can be compared.
 */
#include <benchmark/benchmark.h>

#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIScrollList.h"

using namespace engine;

namespace {

// Counts the calls so the drawing work is not optimised away.
struct NullTarget : RenderTarget {
    long calls = 0;
    int Width() const override { return Camera::screenWidth; }
    int Height() const override { return Camera::screenHeight; }
    void Clear(Color) override {}
    void Draw(const Texture&, const DrawParams&) override { ++calls; }
    void FillRect(Rect, Color) override { ++calls; }
    void SetClip(const Rect*) override { ++calls; }
};

// A canvas of `panels` panels, each with a scrolling list of 20 rows holding a button.
void Build(Scene& scene, int panels) {
    Object* root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        Object* panel = root->CreateChild("Panel");
        // Every panel gets the same place and size, so a larger argument stacks them on top of
        // each other instead of spreading them out.
        panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {900, 1400});
        panel->AddComponent<UIImage>();
        Object* list = panel->CreateChild("List");
        list->AddComponent<RectTransform>()->Stretch(40, 40, 40, 200);
        auto* scroll = list->AddComponent<UIScrollList>();
        // The content height is 20 rows at a pitch of 160, or 3,200; keep it in step with the row
        // loop below.
        Object* content = scroll->CreateContent(20 * 160)->GetObject();
        for (int i = 0; i < 20; ++i) {
            Object* row = content->CreateChild("Row");
            auto* rt = row->AddComponent<RectTransform>();
            // Anchored to the top edge and across the full width, so a zero width in sizeDelta
            // means as wide as the content. Row 3 starts 480 below the top, and a height of 150
            // leaves a gap of 10 before the next.
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->pivot = {0.5f, 1};
            rt->anchoredPosition = {0, -160.f * i};
            rt->sizeDelta = {0, 150};
            row->AddComponent<UIImage>();
            Object* button = row->CreateChild("Button");
            button->AddComponent<RectTransform>()->Place({1, 0.5f}, {-100, 0}, {160, 100});
            button->AddComponent<UIImage>();
            button->AddComponent<UIButton>();
        }
    }
}

void BM_UIRaycast(benchmark::State& state) {
    Scene scene("bench");
    Build(scene, (int)state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(UIEventSystem::RaycastAll(scene, {540, 960}));
    // 41 is the number of images per panel: its own, 20 rows and 20 buttons. Eight panels make 328
    // items per iteration, whether or not the point hits them.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 41);
}
BENCHMARK(BM_UIRaycast)->Arg(1)->Arg(8);

void BM_UIDraw(benchmark::State& state) {
    Scene scene("bench");
    Build(scene, (int)state.range(0));
    NullTarget target;
    for (auto _ : state) UIRenderer::Draw(scene, target);
    benchmark::DoNotOptimize(target.calls);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 41);
}
BENCHMARK(BM_UIDraw)->Arg(1)->Arg(8);

}  // namespace
