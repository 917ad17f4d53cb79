/*
 * Builds the collection feature in two halves from one loaded catalogue: the places in the world,
 * grouped into a food list and a memento list under a manager, and the panels on the canvas with
 * their item rows. LoadCollectionData has to succeed first, since both builders read what
 * CollectionInfoList has loaded. CheckCollectionLayouts covers the layouts and grid numbers the
 * panels are built from. The panels, their rows and the places' frames are left inactive, so other
 * code has to switch them on.
 */
#include "core/Common.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "scenes/Build.h"
#include "scenes/Subsystems.h"
#include "travel/CollectionInfoList.h"
#include "travel/CollectionManager.h"
#include "travel/UIMyCollectionPanel.h"
#include "travel/UISelectCollectionPanel.h"
#include "travel/UIUnlockCollectionPanel.h"
#include "travel/UIUnlockPanel.h"

namespace pond {

using namespace engine;

namespace {

// Above the room's floor and its dressing (-40), below the partners (20).
constexpr int kDressOrder = -40;
// The layers of one place, back to front: frame, badge, item, price. The badge sits on the place
// object itself, so the frame, though its child, needs the lower order to stay behind it.
constexpr int kFrameOrder = 2;
constexpr int kBadgeOrder = 3;
constexpr int kItemOrder = 4;
constexpr int kPriceOrder = 5;
constexpr int kPricePixels = 30;
const Color kPriceInk = Color::Hex(0x6b4420);

Collection* BuildPlace(Object* list, const CollectionPlaceData& p, CollectionType type,
                       const CollectionRoomLook& look) {
    // Every type other than Food takes the memento size and pictures, so a third type would need
    // its own branch here.
    bool food = type == CollectionType::Food;
    Vec2 size = food ? look.foodSize : look.mementoSize;
    auto* badge = build::Sprite(list, p.name, look.lockSprite, p.position, kBadgeOrder);
    badge->size = size;
    Object* o = badge->GetObject();
    o->tag = Collection::kTag;
    auto* box = o->AddComponent<Collider2D>();
    box->size = size;
    box->isTrigger = true;

    auto* frame =
        build::Sprite(o, "Frame", food ? look.foodFrame : look.mementoFrame, {}, kFrameOrder);
    frame->size = size;
    // Unlike the frame, whose whole object is deactivated below, the item stays active and only
    // its renderer is hidden; code that shows it has to set visible.
    auto* item = build::Sprite(o, "Item", food ? look.nullFood : look.nullMemento, {}, kItemOrder);
    item->visible = false;

    Object* price = o->CreateChild("PriceText");
    price->localPosition = {look.priceOffset.x, look.priceOffset.y, 0};
    price->AddComponent<SpriteRenderer>()->sortingOrder = kPriceOrder;
    auto* text = price->AddComponent<WorldText>();
    text->pixelSize = kPricePixels;
    text->color = kPriceInk;
    text->SetText(Common::GetStrByIntger(p.price));

    auto* c = o->AddComponent<Collection>();
    c->collectionType = type;
    c->price = p.price;
    c->spriteRenderer = Ref<SpriteRenderer>(badge);
    c->collectionItemImg = Ref<SpriteRenderer>(item);
    c->frame = Ref<Object>(frame->GetObject());
    c->priceText = Ref<WorldText>(text);
    c->itemWidth = look.itemWidth;
    frame->GetObject()->SetActive(false);
    return c;
}

// One card per item under a list's content, its picture from the catalogue.
CollectionSelectItem* BuildRow(Object* content, const CollectionInfo& item, bool isItem) {
    CollectionSelectItem* row = CollectionSelectItem::Binding().Build(content, item.Name_en);
    row->isItem = isItem;
    row->SetType(item.collectionType);
    // A row whose icon is not bound is still built and returned, just without a picture.
    if (row->icon) row->icon->sprite = Layouts::PictureFor(row->icon->GetObject(), item.Icon);
    row->GetObject()->SetActive(false);
    return row;
}

}  // namespace

std::string CheckCollectionLayouts() {
    // The strings in this list are all computed before the loop starts, so every check runs even
    // if the first fails; the first non-empty one in list order is returned.
    for (const std::string& e :
         {CollectionSelectItem::Binding().Check(), UISelectCollectionPanel::Binding().Check(),
          UIMyCollectionPanel::Binding().Check(), UIUnlockCollectionPanel::Binding().Check(),
          UIUnlockPanel::Binding().Check(),
          Layouts::CheckValue("UISelectCollectionPanel", "Win/List", "rowPitch"),
          Layouts::CheckValue("UISelectCollectionPanel", "Win/List", "colPitch"),
          Layouts::CheckValue("UISelectCollectionPanel", "Win/List", "columns"),
          Layouts::CheckValue("UIMyCollectionPanel", "Win/FoodList", "rowPitch"),
          Layouts::CheckValue("UIMyCollectionPanel", "Win/FoodList", "colPitch"),
          Layouts::CheckValue("UIMyCollectionPanel", "Win/FoodList", "columns")})
        if (!e.empty()) return e;
    return "";
}

void BuildCollectionPanels(Scene&, Object* canvas) {
    const auto& items = CollectionInfoList::LoadedList();

    // The picker holds every item in one list, whatever its type, and its rows are marked with
    // isItem.
    auto* picker = UISelectCollectionPanel::Binding().Build(canvas);
    picker->grid = CollectionGrid::FromLayout("UISelectCollectionPanel", "Win/List");
    for (const auto& item : items)
        picker->selectCollectionList.push_back(
            Ref<CollectionSelectItem>(BuildRow(picker->content->GetObject(), item, true)));
    picker->GetObject()->SetActive(false);

    auto* stock = UIMyCollectionPanel::Binding().Build(canvas);
    stock->grid = CollectionGrid::FromLayout("UIMyCollectionPanel", "Win/FoodList");
    for (const auto& item : items) {
        // The item's type picks the content it goes under. A negative type would turn into a huge
        // size_t, so the one range test covers both ends. An item with no content for its type
        // gets no row here, though the picker still has one.
        size_t kind = (size_t)item.collectionType;
        if (kind >= stock->contents.size() || !stock->contents[kind]) continue;
        stock->collectionList.push_back(
            Ref<CollectionSelectItem>(BuildRow(stock->contents[kind]->GetObject(), item, false)));
    }
    // One open and one closed picture per tab, pushed in tabImageList order so that one index
    // serves all three lists.
    for (const auto& tab : stock->tabImageList) {
        stock->openTabList.push_back(Layouts::PictureFor(tab->GetObject(), "Sprites/Panels/TabOn"));
        stock->closeTabList.push_back(Layouts::PictureFor(tab->GetObject(), "Sprites/Panels/Tab"));
    }
    stock->GetObject()->SetActive(false);

    UIUnlockCollectionPanel::Binding().Build(canvas)->GetObject()->SetActive(false);
    auto* unlock = UIUnlockPanel::Binding().Build(canvas);
    unlock->price = CollectionInfoList::LoadedLook().roomPrice;
    unlock->GetObject()->SetActive(false);
}

bool LoadCollectionData(const std::string& dataDir, std::string* error) {
    return CollectionInfoList::Load(dataDir, error);
}

void BuildCollection(Scene& scene, Object* world) {
    scene.CreateObject("CollectionInfoList")->AddComponent<CollectionInfoList>();
    auto* mgr = scene.CreateObject("CollectionManager")->AddComponent<CollectionManager>();
    const CollectionRoomLook& look = CollectionInfoList::LoadedLook();
    mgr->addSprite = Assets::Sprite(look.addSprite);
    mgr->lockSprite = Assets::Sprite(look.lockSprite);
    mgr->nullFood = Assets::Sprite(look.nullFood);
    mgr->nullMemento = Assets::Sprite(look.nullMemento);

    Object* room = world->CreateChild("CollectionList");
    // The list moves to where CollectionRoom stands before its children are made; if the world has
    // no such object, it stays where CreateChild put it.
    if (Object* r = world->Find("CollectionRoom")) room->SetPosition(r->Position());
    mgr->board = Ref<Object>(
        build::Sprite(room, "Board", look.board, look.boardPosition, kDressOrder)->GetObject());
    mgr->display =
        Ref<Object>(build::Sprite(room, "Display", look.display, look.displayPosition, kDressOrder)
                        ->GetObject());
    // A place's index in its list is its position among its siblings.
    for (CollectionType type : {CollectionType::Food, CollectionType::Memento}) {
        // BuildPlace hangs the frame, item and price under the place and not under the list, so
        // the third place pushed has index 2 both in the manager's list and among its siblings.
        Object* list = room->CreateChild(type == CollectionType::Food ? "FoodList" : "MementoList");
        auto& places = type == CollectionType::Food ? mgr->foodList : mgr->mementoList;
        for (const CollectionPlaceData& p : CollectionInfoList::LoadedPlaces(type))
            places.push_back(Ref<Collection>(BuildPlace(list, p, type, look)));
    }
}

}  // namespace pond
