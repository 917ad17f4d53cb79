#include "scenes/SelectPartnerPanelScene.h"

#include <string>

#include "engine/render/Assets.h"
#include "engine/ui/UIScrollList.h"
#include "partners/PartnerItem.h"
#include "partners/PartnerTable.h"
#include "partners/UISelectPartnerPanel.h"
#include "scenes/Build.h"

namespace pond {

using namespace engine;

namespace {

const Color kInk = Color::Hex(0x3b2a1a);
const Color kLight = Color::Hex(0xfff8e6);
constexpr Vec2 kCanvas{1080, 1920};
constexpr Vec2 kWindow{900, 1200};
constexpr float kHeaderBand = 150;
constexpr Vec2 kRow{780, 186};
constexpr float kRowGap = 14;
constexpr Vec2 kTop{0.5f, 1}, kMid{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};

UILabel* Caption(Object* parent, const std::string& name, const std::string& key, Vec2 size,
                 int fontSize) {
    auto* l = build::Label(parent, name, kMid, {0, 4}, size, fontSize, kLight);
    l->bold = true;
    l->bestFit = true;
    if (!key.empty()) l->SetKey(key);
    return l;
}

}  // namespace

PartnerItem* BuildPartnerItem(Object* parent, int index, bool isItem) {
    auto* back = build::Image(parent, "PartnerItem" + std::to_string(index), "Sprites/Panels/Row",
                              kTop, {}, kRow);
    Object* row = back->GetObject();
    row->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* item = row->AddComponent<PartnerItem>();
    item->isItem = isItem;

    // The portrait in its frame; the frame is the status mark shown for every status.
    auto* frame = build::Image(row, "Status0", "Sprites/Panels/Slot", kLeft, {98, 0}, {160, 160});
    item->statusList.push_back(Ref<Object>(frame->GetObject()));
    auto* icon = build::Image(frame->GetObject(), "Icon", "", kMid, {0, 4}, {138, 138});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    item->icon = Ref<UIImage>(icon);
    const char* marks[] = {"Sprites/Icons/Working", "Sprites/Icons/Resting",
                           "Sprites/Icons/Travelling"};
    for (int k = 1; k <= 3; ++k) {
        auto* mark = build::Image(row, "Status" + std::to_string(k), marks[k - 1], kLeft,
                                  {164, -52}, {68, 68});
        mark->raycastTarget = false;
        mark->GetObject()->SetActive(false);
        item->statusList.push_back(Ref<Object>(mark->GetObject()));
    }
    auto* up = build::Image(row, "UpIcon", "Sprites/Icons/Plus", kLeft, {164, 52}, {56, 56});
    up->GetObject()->SetActive(false);
    item->upIcon = Ref<Object>(up->GetObject());

    // Level and vitality in the middle of the row.
    build::Image(row, "Star", "Sprites/Icons/Star", kLeft, {230, 40}, {56, 56});
    auto* level = build::Label(row, "LevelText", kLeft, {314, 40}, {100, 60}, 42, kInk);
    level->bold = true;
    level->alignment = TextAlign::Left;
    item->levelText = Ref<UILabel>(level);
    auto* faceImg = build::Image(row, "Face", "Sprites/Icons/Energy", kLeft, {230, -36}, {60, 60});
    item->face = Ref<UIImage>(faceImg);
    for (const char* f : {"Sprites/Icons/Energy", "Sprites/Icons/Energy", "Sprites/Icons/Tired"})
        item->faceList.push_back(Assets::Sprite(f, 64, 64));
    auto* barBack =
        build::Image(row, "SliderBack", "Sprites/UI/ProgressBack", kLeft, {390, -36}, {230, 34});
    auto* bar = build::Image(barBack->GetObject(), "SliderVP", "Sprites/UI/ProgressFill", kMid, {},
                             {230, 34});
    bar->filled = true;
    bar->GetObject()->GetComponent<RectTransform>()->Stretch();
    item->sliderVP = Ref<UIImage>(bar);
    auto* vp = build::Label(row, "VPText", kLeft, {390, 6}, {230, 42}, 30, kInk);
    vp->alignment = TextAlign::Right;
    item->vpText = Ref<UILabel>(vp);

    // The action button at the right: a caption per purpose, or the name.
    auto* button =
        build::Button(row, isItem ? "Move" : "InfoDetail",
                      isItem ? "Sprites/Panels/ButtonGreen" : "Sprites/Panels/ButtonBlue", kRight,
                      {-135, 0}, {230, 96});
    Object* b = button->GetObject();
    item->button = Ref<UIButton>(button);
    Ref<PartnerItem> self(item);
    button->AddListener([self, isItem] {
        if (!self) return;
        if (isItem)
            self->Move();
        else
            self->InfoDetail();
    });
    item->fishText = Ref<UILabel>(Caption(b, "FishText", "PickerFish", {196, 76}, 46));
    item->restText = Ref<UILabel>(Caption(b, "RestText", "PickerRest", {196, 76}, 46));
    item->travelText = Ref<UILabel>(Caption(b, "TravelText", "PickerTravel", {196, 76}, 46));
    item->nameText = Ref<UILabel>(Caption(b, "NameText", "", {196, 76}, 42));
    if (!isItem)
        for (auto* l : {item->fishText.get(), item->restText.get(), item->travelText.get()})
            l->GetObject()->SetActive(false);
    return item;
}

Object* BuildSelectPartnerPanel(Scene& scene, Object* canvas) {
    (void)scene;
    Object* panel = build::UIObject(canvas, "UISelectPartnerPanel", kMid, {}, kCanvas);
    panel->GetComponent<RectTransform>()->Stretch();
    auto* picker = panel->AddComponent<UISelectPartnerPanel>();

    // The dimmer takes every tap that misses the window.
    auto* dim = build::Image(panel, "Dimmer", "", kMid, {}, kCanvas);
    dim->color = {0, 0, 0, 0.55f};
    dim->GetObject()->GetComponent<RectTransform>()->Stretch();

    auto* winImg = build::Image(panel, "Win", "Sprites/Panels/Window", kMid, {0, -20}, kWindow);
    Object* win = winImg->GetObject();
    picker->win = Ref<Object>(win);
    win->localScale = {0, 0, 1};  // grows from nothing at the first opening

    auto* ribbon = build::Image(win, "Header", "Sprites/Panels/Header", kTop, {0, -70}, {700, 140});
    auto* title =
        build::Label(ribbon->GetObject(), "TitleText", kMid, {0, 8}, {560, 90}, 56, kLight);
    title->bold = true;
    title->bestFit = true;
    title->SetKey("PickerTitleSeat");
    picker->titleText = Ref<UILabel>(title);
    auto* close =
        build::Button(win, "UnActive", "Sprites/Icons/Close", {1, 1}, {-40, -40}, {120, 120});
    Ref<UISelectPartnerPanel> self(picker);
    close->AddListener([self] {
        if (self) self->UnActive();
    });

    // The list fills the window below the header band.
    Object* view = build::UIObject(win, "ScrollList", kMid, {}, kWindow);
    view->GetComponent<RectTransform>()->Stretch(60, 56, 60, kHeaderBand + 30);
    auto* scroll = view->AddComponent<UIScrollList>();
    Object* content = build::UIObject(view, "Content", kTop, {}, {kRow.x, 0});
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    scroll->content = Ref<Object>(content);
    picker->scrollList = Ref<UIScrollList>(scroll);
    picker->content = Ref<Object>(content);
    picker->rowPitch = kRow.y + kRowGap;

    // One row per partner of the cast: every owned partner has a row.
    const int rows = (int)PartnerTable::All().size();
    for (int i = 0; i < rows; ++i) {
        PartnerItem* item = BuildPartnerItem(content, i, true);
        item->GetObject()->SetActive(false);
        picker->partnerItemList.push_back(Ref<PartnerItem>(item));
    }

    // Shown when no partner is free, with a way to hire one.
    Object* nothing = build::UIObject(win, "Nothing", kMid, {0, -40}, {780, 600});
    build::Image(nothing, "Icon", "Sprites/Icons/Partner", kMid, {0, 170}, {200, 200});
    auto* note = build::Label(nothing, "NothingText", kMid, {0, -10}, {760, 140}, 48, kInk);
    note->SetKey("PickerNothing");
    note->bestFit = true;
    auto* hire = build::Button(nothing, "ToHire", "Sprites/Panels/ButtonOrange", kMid, {0, -190},
                               {360, 120});
    Caption(hire->GetObject(), "Text", "PickerHire", {300, 90}, 52);
    hire->AddListener([self] {
        if (self) self->ToHire();
    });
    nothing->SetActive(false);
    picker->nothing = Ref<Object>(nothing);

    panel->SetActive(false);
    return panel;
}

}  // namespace pond
