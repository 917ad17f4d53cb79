#include "scenes/Scenes.h"

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/TextTables.h"
#include "engine/Tweens.h"
#include "engine/UIProgressBar.h"
#include "scenes/Build.h"
#include "scenes/GameData.h"

namespace pond {

using namespace engine;

namespace {

Object* MakeCanvas(Scene& s) {
    Object* c = s.CreateObject("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<RectTransform>();
    return c;
}

Object* MakeCamera(Scene& s) {
    Object* cam = s.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    return cam;
}

// Fills the bar over two seconds, then opens the game scene.
struct ShowcaseLoading : Component {
    Ref<UIProgressBar> bar;
    void Start() override {
        Tweens::Value(0, 1, 2.0f, [b = bar](float v) {
            if (b) b->SetValue(v);
        })
            .SetTarget(GetObject())
            .SetEase(Ease::Default)
            .OnComplete([] { SceneManager::LoadScene(1); });
    }
};

void BuildLoading(Scene& s) {
    MakeCamera(s);
    Object* canvas = MakeCanvas(s);
    auto* back = build::Image(canvas, "Background", "", {0.5f, 0.5f}, {}, {1080, 1920});
    back->color = Color::Hex(0x2c7fa8);
    back->GetObject()->GetComponent<RectTransform>()->Stretch();
    const auto& show = GameData::Get("showcase");
    build::Image(canvas, "Logo", "Sprites/Common/Fish", {0.5f, 0.6f}, {}, {480, 300});
    auto* title = build::Label(canvas, "Title", {0.5f, 0.75f}, {}, {900, 140}, 96, Color::Hex(0xfff4dc));
    title->SetKey(show.value("title", "GameName"));
    auto* barBack = build::Image(canvas, "Slider", "", {0.5f, 0.25f}, {}, {800, 48});
    barBack->color = Color::Hex(0x1d3557);
    auto* fill = build::Image(barBack->GetObject(), "Fill", "", {0.5f, 0.5f}, {}, {800, 48});
    fill->color = Color::Hex(0xffc94a);
    fill->filled = true;
    fill->fillAmount = 0;
    fill->GetObject()->GetComponent<RectTransform>()->Stretch();
    auto* bar = barBack->GetObject()->AddComponent<UIProgressBar>();
    bar->fill = Ref<UIImage>(fill);
    auto* loading = build::Label(canvas, "LoadingText", {0.5f, 0.2f}, {0, -40}, {800, 80}, 44, Color::Hex(0xfff4dc));
    loading->SetKey("Loading");
    canvas->AddComponent<ShowcaseLoading>()->bar = Ref<UIProgressBar>(bar);
}

// The placeholder game scene: a picture, a label in every language, a button, a tween
// and a sound, enough to see each piece of the engine at work.
struct Showcase : Component {
    Ref<Object> fish;
    void Start() override {
        Audio::PlayMusic("Bgm");
        if (fish) Tweens::LocalMoveY(fish.get(), fish->localPosition.y + 0.6f, 1.2f)
                      .SetEase(Ease::InOutQuad)
                      .SetLoops(-1, LoopType::Yoyo);
    }
    void Poke() {
        Audio::PlaySound("Click", 1);
        if (fish) Tweens::PunchScale(fish.get(), {0.4f, 0.4f, 0}, 0.5f);
    }
};

void BuildGame(Scene& s) {
    MakeCamera(s);
    Object* world = s.CreateObject("World");
    build::Sprite(world, "Water", "Sprites/Common/Water", {0, 0}, -10)->size = {10.8f, 19.2f};
    auto* fish = build::Sprite(world, "Fish", "Sprites/Common/Fish", {0, 3.5f}, 0);
    Object* canvas = MakeCanvas(s);
    auto* panel = build::Image(canvas, "Greetings", "Sprites/Common/Panel", {0.5f, 0.42f}, {}, {940, 860});
    const auto& show = GameData::Get("showcase");
    std::string key = show.value("greetingKey", "Hello");
    int row = 0;
    for (std::string lang : {"English", "Chinese", "ChineseTraditional", "Arabic", "Indonesia", "Portuguese"}) {
        auto* l = build::Label(panel->GetObject(), lang, {0.5f, 1}, {0, -110.f - 120.f * row}, {820, 100}, 52);
        const auto* table = TextTables::Table(lang);
        auto it = table ? table->find(key) : decltype(table->end()){};
        l->SetText(table && it != table->end() ? it->second : key);
        ++row;
    }
    auto* button = build::Button(canvas, "Poke", "Sprites/Common/Button", {0.5f, 0.1f}, {}, {420, 140});
    auto* text = build::Label(button->GetObject(), "Text", {0.5f, 0.5f}, {0, 6}, {400, 110}, 56, Color::Hex(0xffffff));
    text->SetKey("Start");
    auto* showcase = canvas->AddComponent<Showcase>();
    showcase->fish = Ref<Object>(fish->GetObject());
    button->AddListener([sc = Ref<Showcase>(showcase)] {
        if (sc) sc->Poke();
    });
}

}  // namespace

void RegisterScenes() {
    SceneManager::Register(0, "Loading", BuildLoading);
    SceneManager::Register(1, "Game", BuildGame);
}

}  // namespace pond
