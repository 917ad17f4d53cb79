#include "scenes/BuildingPanelScene.h"

#include <string>
#include <vector>

#include "core/Common.h"
#include "engine/render/Assets.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIToggleGroup.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/FurnitureCatalogue.h"
#include "facilities/FurnitureItem.h"
#include "facilities/FurnitureManager.h"
#include "facilities/Rest.h"
#include "facilities/StaffRoomManager.h"
#include "facilities/UIBuildingDetailPanel.h"
#include "facilities/UIBuildingPanel.h"
#include "scenes/Build.h"

namespace pond {

using namespace engine;

namespace {

const Color kInk = Color::Hex(0x5a3516);
const Color kHeaderInk = Color::Hex(0xfffaf0);
const Color kSoftInk = Color::Hex(0x9a7b58);
constexpr float kRowHeight = 190, kRowGap = 14;
constexpr float kListWidth = 820, kListHeight = 850;
// Entry pictures are shown at their own size (up to 260 px) inside a frame scaled to fit.
constexpr float kEntryIconScale = 0.6f, kDetailIconScale = 0.72f;

RectTransform* Rt(Object* o) {
    return o->GetComponent<RectTransform>();
}

// A full-screen shade behind a window that takes every tap.
void Dimmer(Object* panel, float alpha) {
    auto* dim = build::Image(panel, "Dimmer", "", {0.5f, 0.5f}, {}, {1080, 1920});
    dim->color = Color{0, 0, 0, alpha};
    Rt(dim->GetObject())->Stretch();
}

UILabel* KeyLabel(Object* parent, const std::string& name, const std::string& key, Vec2 pos,
                  Vec2 size, int fontSize, Color color, TextAlign align = TextAlign::Center) {
    auto* l = build::Label(parent, name, {0.5f, 0.5f}, pos, size, fontSize, color);
    l->alignment = align;
    l->bestFit = true;
    if (!key.empty()) l->SetKey(key);
    return l;
}

void SetOwnSize(UIImage* img, const TextureRef& tex) {
    img->sprite = tex;
    if (tex) Rt(img->GetObject())->sizeDelta = {(float)tex->Width(), (float)tex->Height()};
}

struct Entry {
    std::string name;
    FurnitureType type;
    const FurnitureData* placeholder;
    const FurnitureUpgrade* line;  // decor only: names the entry
    Object* world;
};

// One row of a list: picture, number, name, stars of the level in use, and its button.
FurnitureItem* BuildEntry(Object* content, const Entry& e, int index) {
    auto* row =
        build::Image(content, e.name, "Sprites/Panels/Row", {0.5f, 1}, {}, {800, kRowHeight});
    RectTransform* rt = Rt(row->GetObject());
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -(kRowHeight + kRowGap) * index - kRowGap / 2};
    Object* o = row->GetObject();
    auto* item = o->AddComponent<FurnitureItem>();
    item->type = e.type;
    item->furniture = Ref<Object>(e.world);

    build::Image(o, "Slot", "Sprites/Panels/Slot", {0, 0.5f}, {115, 0}, {160, 160});
    Object* frame = build::UIObject(o, "IconFrame", {0, 0.5f}, {115, 0}, {160, 160});
    frame->localScale = {kEntryIconScale, kEntryIconScale, 1};
    auto* icon = build::Image(frame, "Icon", "", {0.5f, 0.5f}, {}, {160, 160});
    icon->raycastTarget = false;
    if (e.placeholder) SetOwnSize(icon, e.placeholder->Icon);
    item->icon = Ref<UIImage>(icon);

    std::string titleKey;
    if (e.type != FurnitureType::Furniture) {
        auto* badge =
            build::Image(o, "Badge", "Sprites/Icons/Badge", {0, 0.5f}, {55, 55}, {66, 66});
        auto* no = build::Label(badge->GetObject(), "NoText", {0.5f, 0.5f}, {0, 2}, {60, 50}, 34,
                                kHeaderInk);
        no->bold = true;
        item->NoText = Ref<UILabel>(no);
        titleKey = e.type == FurnitureType::Seat ? "BuildSeatEntry" : "BuildRestEntry";
    }
    auto* title = build::Label(o, "Title", {0, 0.5f}, {425, 38}, {420, 64}, 44, kInk);
    title->alignment = TextAlign::Left;
    title->bold = true;
    title->bestFit = true;
    if (!titleKey.empty())
        title->SetKey(titleKey);
    else if (e.line && !e.line->List.empty())
        title->SetText(Common::FurnitureName(e.line->List.front()));

    Object* stars = build::UIObject(o, "Stars", {0, 0.5f}, {425, -40}, {420, 60});
    for (int i = 0; i < 4; ++i)
        build::Image(stars, "Star" + std::to_string(i), "Sprites/Icons/Star", {0, 0.5f},
                     {30.f + 62 * i, 0}, {56, 56});
    stars->SetActive(false);
    auto* notBuilt = build::Label(o, "NotBuilt", {0, 0.5f}, {425, -40}, {420, 56}, 36, kSoftInk);
    notBuilt->alignment = TextAlign::Left;
    notBuilt->SetKey("BuildNotBuilt");

    auto* button = build::Button(o, "ShowDetail", "Sprites/Panels/ButtonGreen", {1, 0.5f},
                                 {-130, 0}, {220, 96});
    auto* text =
        build::Label(button->GetObject(), "Text", {0.5f, 0.5f}, {0, 4}, {190, 70}, 38, kHeaderInk);
    text->bold = true;
    text->bestFit = true;
    text->SetKey("BuildUpgrade");
    Ref<FurnitureItem> ref(item);
    button->AddListener([ref] {
        if (ref) ref->ShowDetail();
    });
    return item;
}

// A scrolling list of entries on the panel's window.
Object* BuildList(Object* win, const std::string& name, const std::vector<Entry>& entries,
                  std::vector<FurnitureItem*>* items) {
    Object* list = build::UIObject(win, name, {0.5f, 0.5f}, {0, -150}, {kListWidth, kListHeight});
    auto* scroll = list->AddComponent<UIScrollList>();
    Object* content =
        scroll->CreateContent((kRowHeight + kRowGap) * (float)entries.size())->GetObject();
    for (size_t i = 0; i < entries.size(); ++i)
        items->push_back(BuildEntry(content, entries[i], (int)i));
    return list;
}

UIBuildingDetailPanel* BuildDetail(Object* canvas) {
    Object* panel =
        build::UIObject(canvas, "UIBuildingDetailPanel", {0.5f, 0.5f}, {}, {1080, 1920});
    Rt(panel)->Stretch();
    Dimmer(panel, 0.25f);
    auto* d = panel->AddComponent<UIBuildingDetailPanel>();

    auto* winImg = build::Image(panel, "Win", "Sprites/Panels/WindowSmall", {0.5f, 0},
                                {0, UIBuildingDetailPanel::kHiddenY}, {940, 800});
    Object* win = winImg->GetObject();
    Rt(win)->pivot = {0.5f, 0};
    d->win = Ref<RectTransform>(Rt(win));

    auto* name = KeyLabel(win, "NameText", "", {0, 306}, {700, 96}, 58, kHeaderInk);
    name->bold = true;
    d->nameText = Ref<UILabel>(name);
    auto* close =
        build::Button(win, "UnActive", "Sprites/Icons/Close", {0.5f, 0.5f}, {420, 350}, {120, 120});
    close->AddListener([d] { d->UnActive(); });

    Object* toggles = build::UIObject(win, "Levels", {0.5f, 0.5f}, {0, 122}, {720, 150});
    auto* group = toggles->AddComponent<UIToggleGroup>();
    d->toggleGroup = Ref<UIToggleGroup>(group);
    for (int i = 0; i < 4; ++i) {
        auto* bg = build::Image(toggles, "SelectUpgradeItem" + std::to_string(i),
                                "Sprites/Panels/TabLevel", {0.5f, 0.5f}, {-270.f + 180 * i, 0},
                                {150, 150});
        Object* t = bg->GetObject();
        auto* on = build::Image(t, "On", "Sprites/Panels/TabLevelOn", {0.5f, 0.5f}, {}, {150, 150});
        on->raycastTarget = false;
        auto* ic = build::Image(t, "Icon", "", {0.5f, 0.5f}, {0, 6}, {112, 112});
        ic->preserveAspect = true;
        ic->raycastTarget = false;
        auto* no = build::Label(t, "LevelNo", {1, 0}, {-28, 28}, {48, 48}, 36, kInk);
        no->bold = true;
        no->SetText(std::to_string(i + 1));
        auto* toggle = t->AddComponent<UIToggle>();
        toggle->graphic = Ref<Object>(on->GetObject());
        toggle->SetGroup(group);
        d->btnList.push_back(Ref<UIToggle>(toggle));
        d->toggleIconList.push_back(Ref<UIImage>(ic));
    }

    build::Image(win, "IconSlot", "Sprites/Panels/Slot", {0.5f, 0.5f}, {-320, -70}, {200, 200});
    Object* frame = build::UIObject(win, "IconFrame", {0.5f, 0.5f}, {-320, -70}, {200, 200});
    frame->localScale = {kDetailIconScale, kDetailIconScale, 1};
    auto* icon = build::Image(frame, "Icon", "", {0.5f, 0.5f}, {}, {200, 200});
    icon->raycastTarget = false;
    d->icon = Ref<UIImage>(icon);

    auto* desc = KeyLabel(win, "DescText", "", {95, -20}, {560, 110}, 34, kInk, TextAlign::Left);
    d->descText = Ref<UILabel>(desc);

    // Value rows: an icon, what the value is, and the value; placed top down as they show.
    auto valueRow = [&](const std::string& name, const std::string& iconName,
                        const std::string& key, float y) {
        Object* row = build::UIObject(win, name, {0.5f, 0.5f}, {95, y}, {560, 54});
        build::Image(row, "Icon", iconName, {0, 0.5f}, {27, 0}, {50, 50})->raycastTarget = false;
        KeyLabel(row, "Caption", key, {-20, 0}, {360, 50}, 32, kSoftInk, TextAlign::Left);
        auto* value = KeyLabel(row, "Value", "", {190, 0}, {180, 50}, 36, kInk, TextAlign::Right);
        value->bold = true;
        return Ref<UILabel>(value);
    };
    d->incomeText = valueRow("IncomeRow", "Sprites/Icons/Coin", "BuildIncome", -110);
    d->CDText = valueRow("CDRow", "Sprites/Icons/Energy", "BuildCD", -165);
    d->restTimeText = valueRow("RestTimeRow", "Sprites/Icons/Resting", "BuildRestTime", -220);

    auto* tag = build::Image(win, "PriceTag", "Sprites/Panels/PriceTag", {0.5f, 0.5f}, {-215, -268},
                             {300, 96});
    build::Image(tag->GetObject(), "Coin", "Sprites/Icons/Coin", {0, 0.5f}, {48, 0}, {64, 64});
    auto* price = KeyLabel(tag->GetObject(), "PriceText", "", {30, 2}, {200, 70}, 44, kInk);
    price->bold = true;
    d->priceText = Ref<UILabel>(price);
    d->priceTag = Ref<Object>(tag->GetObject());

    auto button = [&](const std::string& name, const std::string& sprite, const std::string& key) {
        auto* b = build::Button(win, name, sprite, {0.5f, 0.5f}, {190, -268}, {330, 110});
        auto* l = KeyLabel(b->GetObject(), "Text", key, {0, 5}, {290, 80}, 44, kHeaderInk);
        l->bold = true;
        b->GetObject()->SetActive(false);
        return Ref<UIButton>(b);
    };
    d->buyBtn = button("BuyFurniture", "Sprites/Panels/ButtonGreen", "BuildBuy");
    d->freeBtn = button("ChangeFurniture", "Sprites/Panels/ButtonBlue", "BuildSwitch");
    d->useBtn = button("InUse", "Sprites/Panels/ButtonGrey", "BuildInUse");
    d->buyBtn->AddListener([d] { d->BuyFurniture(); });
    d->freeBtn->AddListener([d] { d->ChangeFurniture(); });

    panel->SetActive(false);
    return d;
}

}  // namespace

Object* BuildBuildingPanels(Scene& scene, Object* canvas) {
    const FurnitureCatalogue& data = FurnitureCatalogue::Get();

    Object* panelObj = build::UIObject(canvas, "UIBuildingPanel", {0.5f, 0.5f}, {}, {1080, 1920});
    Rt(panelObj)->Stretch();
    Dimmer(panelObj, 0.55f);
    auto* panel = panelObj->AddComponent<UIBuildingPanel>();
    Object* win =
        build::Image(panelObj, "Win", "Sprites/Panels/Window", {0.5f, 0.5f}, {0, -30}, {900, 1200})
            ->GetObject();
    panel->win = Ref<Object>(win);

    auto* title = KeyLabel(win, "Title", "BuildTitle", {0, 522}, {600, 100}, 64, kHeaderInk);
    title->bold = true;
    auto* close =
        build::Button(win, "UnActive", "Sprites/Icons/Close", {0.5f, 0.5f}, {395, 545}, {120, 120});
    close->AddListener([panel] { panel->UnActive(); });

    // The world objects of every entry, by kind.
    std::vector<FishSeatsManager*> seatMgrs = scene.FindAll<FishSeatsManager>();
    std::vector<FurnitureManager*> decorMgrs = scene.FindAll<FurnitureManager>();
    FishSeatsManager* seats = seatMgrs.empty() ? nullptr : seatMgrs[0];
    FurnitureManager* decor = decorMgrs.empty() ? nullptr : decorMgrs[0];

    std::vector<Entry> lists[UIBuildingPanel::kTabCount];
    for (size_t i = 0; i < data.seatPrices.List.size(); ++i) {
        Object* world = seats && i < seats->seatList.size() && seats->seatList[i]
                            ? seats->seatList[i]->GetObject()
                            : nullptr;
        lists[1].push_back({data.seatPrices.List[i].Name, FurnitureType::Seat,
                            &data.seatPlaceholder, nullptr, world});
    }
    for (size_t i = 0; i < data.restPrices.List.size(); ++i) {
        Object* world = nullptr;
        std::vector<StaffRoomManager*> restMgrs = scene.FindAll<StaffRoomManager>();
        if (!restMgrs.empty() && i < restMgrs[0]->reatList.size() && restMgrs[0]->reatList[i])
            world = restMgrs[0]->reatList[i]->GetObject();
        lists[2].push_back({data.restPrices.List[i].Name, FurnitureType::Rest,
                            &data.restPlaceholder, nullptr, world});
    }
    for (const DecorLine& d : data.decor) {
        Object* world = nullptr;
        if (decor)
            for (const auto& f : decor->furnitureList)
                if (f && f->GetObject()->name == d.line.name) world = f->GetObject();
        lists[UIBuildingPanel::TabOfRoom(d.room)].push_back(
            {d.line.name, FurnitureType::Furniture, &d.placeholder, &d.line, world});
    }

    // Tabs left to right: pond, staff room, collection room.
    struct Tab {
        int index;
        const char* key;
        const char* icon;
        const char* list;
    };
    const Tab tabs[] = {{1, "RoomPond", "Sprites/Icons/Pond", "PondList"},
                        {2, "RoomStaffRoom", "Sprites/Icons/StaffRoom", "StaffRoomList"},
                        {0, "RoomCollection", "Sprites/Icons/Collection", "CollectionList"}};
    panel->roomList.resize(UIBuildingPanel::kTabCount);
    panel->tabImageList.resize(UIBuildingPanel::kTabCount);
    panel->openTabList.assign(UIBuildingPanel::kTabCount,
                              Assets::Sprite("Sprites/Panels/TabOn", 270, 110));
    panel->closeTabList.assign(UIBuildingPanel::kTabCount,
                               Assets::Sprite("Sprites/Panels/Tab", 270, 110));
    std::vector<FurnitureItem*> items;
    for (int col = 0; col < UIBuildingPanel::kTabCount; ++col) {
        const Tab& t = tabs[col];
        auto* button =
            build::Button(win, "SwitchRoom" + std::to_string(t.index), "Sprites/Panels/Tab",
                          {0.5f, 0.5f}, {-278.f + 278 * col, 368}, {270, 110});
        Object* b = button->GetObject();
        auto* on = build::Image(b, "TabImage", "", {0.5f, 0.5f}, {}, {270, 110});
        Rt(on->GetObject())->Stretch();
        on->raycastTarget = false;
        panel->tabImageList[t.index] = Ref<UIImage>(on);
        build::Image(b, "Icon", t.icon, {0, 0.5f}, {50, 4}, {64, 64})->raycastTarget = false;
        auto* label = KeyLabel(b, "Text", t.key, {30, 4}, {180, 70}, 36, kInk);
        label->bold = true;
        int index = t.index;
        button->AddListener([panel, index] { panel->SwitchRoom(index); });
        panel->roomList[t.index] = Ref<Object>(BuildList(win, t.list, lists[t.index], &items));
    }
    panel->SwitchRoom(1);

    // Every world object taps through to its entry.
    for (FurnitureItem* item : items) {
        Object* w = item->furniture.get();
        if (!w) continue;
        if (auto* s = w->GetComponent<Seat>()) s->item = Ref<FurnitureItem>(item);
        if (auto* f = w->GetComponent<Furniture>()) f->item = Ref<FurnitureItem>(item);
        if (auto* r = w->GetComponent<Rest>()) r->item = Ref<FurnitureItem>(item);
    }

    panel->detailPanel = Ref<UIBuildingDetailPanel>(BuildDetail(canvas));
    panelObj->SetActive(false);
    return panelObj;
}

}  // namespace pond
