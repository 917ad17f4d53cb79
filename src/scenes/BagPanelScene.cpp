#include "scenes/BagPanelScene.h"

#include "engine/render/Assets.h"
#include "engine/ui/UIScrollList.h"
#include "fish/FishInfo.h"
#include "fish/FishItem.h"
#include "fish/UIBagPanel.h"
#include "scenes/Build.h"

namespace pond {

using namespace engine;

namespace {

const Color kInk = Color::Hex(0x5a3418);
const Color kLight = Color::Hex(0xfffaf0);

// Window coordinates: the window is 900x1200 with its centre at the origin; its inner
// sheet spans x -394..394 and y -526..404.
constexpr Vec2 kRowSize{760, 170};
constexpr float kRowPitch = 182;
constexpr float kListTop = 392, kListBottom = -292;

UILabel* Text(Object* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize,
              Color color, bool bold = false, TextAlign align = TextAlign::Center) {
    auto* l = build::Label(parent, name, {0.5f, 0.5f}, pos, size, fontSize, color);
    l->bold = bold;
    l->alignment = align;
    l->bestFit = true;
    l->minFontSize = fontSize / 2;
    return l;
}

// A button with a caption from the text tables.
UIButton* CaptionButton(Object* parent, const std::string& name, const std::string& sprite,
                        Vec2 pos, Vec2 size, const std::string& key, int fontSize) {
    auto* b = build::Button(parent, name, sprite, {0.5f, 0.5f}, pos, size);
    auto* l =
        Text(b->GetObject(), "Caption", {0, 4}, {size.x - 40, size.y - 24}, fontSize, kLight, true);
    l->SetKey(key);
    return b;
}

FishItem* BuildRow(Object* content, const FishData& fish, const std::vector<TextureRef>& marks) {
    Object* row = content->CreateChild(fish.fishName);
    auto* rt = row->AddComponent<RectTransform>();
    rt->Place({0.5f, 1}, {0, 0}, kRowSize, {0.5f, 1});
    auto* back = row->AddComponent<UIImage>();
    back->sprite = Assets::Sprite("Sprites/Panels/Row", (int)kRowSize.x, (int)kRowSize.y);
    // The row's own rectangle has its pivot on the top edge: children are placed from the
    // row's centre.
    Object* body = build::UIObject(row, "Body", {0.5f, 0.5f}, {0, 0}, kRowSize);
    auto* item = row->AddComponent<FishItem>();
    item->rect = Ref<RectTransform>(rt);
    item->UpDown = marks;

    auto* slot =
        build::Image(body, "Slot", "Sprites/Panels/Slot", {0.5f, 0.5f}, {-290, 2}, {146, 146});
    auto* icon =
        build::Image(slot->GetObject(), "Icon", fish.sprite, {0.5f, 0.5f}, {0, 8}, {118, 100});
    icon->preserveAspect = true;
    item->icon = Ref<UIImage>(icon);
    auto* strip = build::Image(slot->GetObject(), "CountStrip", "", {0.5f, 0}, {0, 22}, {118, 36});
    strip->color = Color::Hex(0x3a2410, 0.7f);
    strip->raycastTarget = false;
    item->fishCountText = Ref<UILabel>(
        Text(strip->GetObject(), "FishCountText", {0, 0}, {112, 34}, 28, kLight, true));

    auto* name = Text(body, "Name", {-75, 40}, {250, 56}, 38, kInk, true, TextAlign::Left);
    name->SetKey("BagFish" + fish.fishName);
    auto* tag = build::Image(body, "PriceTag", "Sprites/Panels/PriceTag", {0.5f, 0.5f}, {-100, -34},
                             {200, 64});
    build::Image(tag->GetObject(), "Coin", "Sprites/Icons/Coin", {0.5f, 0.5f}, {-42, 0}, {40, 40});
    item->priceText =
        Ref<UILabel>(Text(tag->GetObject(), "PriceText", {28, 0}, {100, 48}, 34, kInk, true));
    auto* mark = build::Image(body, "PriceChange", "", {0.5f, 0.5f}, {26, -34}, {48, 48});
    mark->sprite = marks.empty() ? nullptr : marks[0];
    item->priceChange = Ref<UIImage>(mark);

    auto* minus = build::Button(body, "ChangeCount0", "Sprites/Icons/Minus", {0.5f, 0.5f}, {98, 36},
                                {76, 76});
    auto* box = build::Image(body, "SelectedBox", "", {0.5f, 0.5f}, {192, 36}, {104, 64});
    box->color = Color::Hex(0xf3dfb4);
    item->fishSelectedCountText = Ref<UILabel>(
        Text(box->GetObject(), "FishSelectedCountText", {0, 0}, {100, 60}, 36, kInk, true));
    item->fishSelectedCountText->SetText("0");
    auto* plus = build::Button(body, "ChangeCount1", "Sprites/Icons/Plus", {0.5f, 0.5f}, {286, 36},
                               {76, 76});
    auto* all = CaptionButton(body, "ToMax", "Sprites/Panels/ButtonBlue", {192, -40}, {264, 70},
                              "BagAll", 32);
    Ref<FishItem> self(item);
    minus->AddListener([self] {
        if (self) self->ChangeCount(false);
    });
    plus->AddListener([self] {
        if (self) self->ChangeCount(true);
    });
    all->AddListener([self] {
        if (self) self->ToMax();
    });
    row->SetActive(false);  // shown by its fill while the fish is held
    return item;
}

}  // namespace

Object* BuildBagPanel(Scene& scene, Object* canvas) {
    return BuildBagPanel(scene, canvas, FishInfo::LoadedTable());
}

Object* BuildBagPanel(Scene& scene, Object* canvas, const std::vector<FishData>& table) {
    Object* p = canvas->CreateChild("UIBagPanel");
    p->AddComponent<RectTransform>()->Stretch();
    auto* panel = p->AddComponent<UIBagPanel>();
    auto found = scene.FindAll<FishInfo>();
    if (!found.empty()) panel->fishInfo = Ref<FishInfo>(found.front());

    // The dimmer eats every tap that misses the window.
    auto* dim = build::Image(p, "Dimmer", "", {0.5f, 0.5f}, {}, {1080, 1920});
    dim->GetObject()->GetComponent<RectTransform>()->Stretch();
    dim->color = Color::Hex(0x10202c, 0.62f);

    auto* winImg =
        build::Image(p, "Win", "Sprites/Panels/Window", {0.5f, 0.5f}, {0, -20}, {900, 1200});
    Object* win = winImg->GetObject();
    win->localScale = {0, 0, 1};
    panel->win = Ref<Object>(win);

    auto* ribbon =
        build::Image(win, "Header", "Sprites/Panels/Header", {0.5f, 0.5f}, {0, 592}, {640, 128});
    Text(ribbon->GetObject(), "Title", {0, 6}, {420, 84}, 54, kLight, true)->SetKey("BagTitle");
    auto* hint = Text(win, "PriceHint", {0, 488}, {640, 60}, 34, Color::Hex(0x7a3a10), true);
    hint->SetKey("BagTodayPrices");
    auto* close =
        build::Button(win, "UnActive", "Sprites/Icons/Close", {0.5f, 0.5f}, {390, 560}, {104, 104});

    // The list of rows, scrolled inside the upper part of the inner sheet.
    Object* list = build::UIObject(win, "List", {0.5f, 0.5f}, {0, (kListTop + kListBottom) / 2},
                                   {kRowSize.x + 16, kListTop - kListBottom});
    auto* scroll = list->AddComponent<UIScrollList>();
    RectTransform* crt = scroll->CreateContent(0);
    crt->anchoredPosition = {0, -6};
    Object* content = crt->GetObject();
    panel->content = Ref<RectTransform>(crt);
    panel->rowPitch = kRowPitch;
    std::vector<TextureRef> marks = {Assets::Sprite("Sprites/Bag/PriceUp", 48, 48),
                                     Assets::Sprite("Sprites/Bag/PriceDown", 48, 48)};
    for (const auto& fish : table)
        panel->fishItemList.push_back(Ref<FishItem>(BuildRow(content, fish, marks)));

    // Shown in the list's place while the bag holds no fish.
    Object* empty = build::UIObject(win, "Empty", {0.5f, 0.5f}, {0, 80}, {760, 600});
    auto* ghost =
        build::Image(empty, "Picture", "Sprites/Common/Fish", {0.5f, 0.5f}, {0, 230}, {260, 180});
    ghost->preserveAspect = true;
    ghost->color = Color{1, 1, 1, 0.45f};
    Text(empty, "Text", {0, 80}, {680, 130}, 42, kInk, true)->SetKey("BagEmpty");
    auto* toFishing = CaptionButton(empty, "ToFishing", "Sprites/Panels/ButtonGreen", {0, -50},
                                    {360, 120}, "BagGoFishing", 44);
    empty->SetActive(false);
    panel->empty = Ref<Object>(empty);

    // The sale: the selection's worth on the sell button, twice it on the advertisement's.
    auto* line = build::Image(win, "TotalLine", "", {0.5f, 0.5f}, {0, -304}, {740, 4});
    line->color = Color::Hex(0xe4c48e);
    line->raycastTarget = false;
    auto* sell = build::Button(win, "SellFish", "Sprites/Panels/ButtonGreen", {0.5f, 0.5f},
                               {0, -442}, {400, 140});
    Text(sell->GetObject(), "Caption", {0, 30}, {340, 56}, 42, kLight, true)->SetKey("BagSell");
    build::Image(sell->GetObject(), "Coin", "Sprites/Icons/Coin", {0.5f, 0.5f}, {-70, -24},
                 {48, 48});
    auto* total = Text(sell->GetObject(), "TotalText", {30, -24}, {160, 56}, 42, kLight, true);
    total->SetText("0");
    panel->sellBtn = Ref<UIButton>(sell);
    panel->totalText = Ref<UILabel>(total);
    Text(win, "TotalCaption", {0, -338}, {600, 50}, 32, Color::Hex(0x7a3a10))->SetKey("BagChoose");

    auto* ad = build::Button(win, "ViewAd", "Sprites/Panels/ButtonOrange", {0.5f, 0.5f},
                             {200, -442}, {360, 140});
    build::Image(ad->GetObject(), "AdIcon", "Sprites/Icons/Ad", {0.5f, 0.5f}, {-120, 30}, {56, 56});
    Text(ad->GetObject(), "Caption", {20, 30}, {240, 56}, 40, kLight, true)
        ->SetKey("BagDoubleSell");
    build::Image(ad->GetObject(), "Coin", "Sprites/Icons/Coin", {0.5f, 0.5f}, {-70, -24}, {48, 48});
    auto* doubleTotal =
        Text(ad->GetObject(), "DoubleTotalText", {30, -24}, {160, 56}, 42, kLight, true);
    doubleTotal->SetText("0");
    panel->adBtn = Ref<UIButton>(ad);
    panel->doubleTotalText = Ref<UILabel>(doubleTotal);
    // The ad service does not exist yet: the double sale stays hidden and the sell button
    // centred. Once it lands, show ViewAd and move SellFish to x = -200.
    ad->GetObject()->SetActive(false);
    sell->interactable = ad->interactable = false;

    // The one-time guide bubble, over the lower rows, its tail towards the sale.
    auto* bubble = build::Image(win, "Guide", "Sprites/Panels/GuideBubble", {0.5f, 0.5f},
                                {60, -150}, {600, 260});
    Text(bubble->GetObject(), "Text", {0, 26}, {500, 150}, 32, kInk, true)->SetKey("BagGuideText");
    auto* guideClose = build::Button(bubble->GetObject(), "GuideClose", "Sprites/Icons/Close",
                                     {0.5f, 0.5f}, {272, 100}, {72, 72});
    bubble->GetObject()->localScale = {0, 0, 1};
    bubble->GetObject()->SetActive(false);
    panel->guide = Ref<Object>(bubble->GetObject());

    Ref<UIBagPanel> bag(panel);
    close->AddListener([bag] {
        if (bag) bag->UnActive();
    });
    toFishing->AddListener([bag] {
        if (bag) bag->ToFishing();
    });
    sell->AddListener([bag] {
        if (bag) bag->SellFish(false);
    });
    ad->AddListener([bag] {
        if (bag) bag->ViewAd();
    });
    guideClose->AddListener([bag] {
        if (bag) bag->GuideClose();
    });
    p->SetActive(false);
    return p;
}

}  // namespace pond
