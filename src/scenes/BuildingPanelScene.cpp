/*
 * Builds the building panel and its detail window from the furniture catalogue and the world
 * objects already in the scene. Entries are first gathered per tab, then turned into list rows,
 * and last the world objects are linked back to their rows. The seats, rest places and decor must
 * exist before this runs, or their entries are left without a world object. Both windows end up
 * hidden.
 */
#include "scenes/BuildingPanelScene.h"

#include <string>
#include <vector>

#include "core/Common.h"
#include "engine/render/Assets.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollList.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/FurnitureCatalogue.h"
#include "facilities/FurnitureItem.h"
#include "facilities/FurnitureManager.h"
#include "facilities/Rest.h"
#include "facilities/StaffRoomManager.h"
#include "facilities/UIBuildingDetailPanel.h"
#include "facilities/UIBuildingPanel.h"

namespace pond {

using namespace engine;

namespace {

// What BuildEntry needs for one row. The pointers are borrowed from the catalogue and the scene,
// so an Entry serves only while the lists are filled; world is null when no object matches.
struct Entry {
    std::string name;
    FurnitureType type;
    const FurnitureData* placeholder;
    const FurnitureUpgrade* line;  // decor only: names the entry
    Object* world;
};

// One row of a list, placed at its index.
FurnitureItem* BuildEntry(Object* content, const Entry& e, int index, float pitch, float top) {
    // Decor has a binding of its own, and the title below must be looked up in the layout of the
    // same binding that built the row.
    bool decor = e.type == FurnitureType::Furniture;
    const auto& binding = decor ? FurnitureItem::DecorBinding() : FurnitureItem::Binding();
    FurnitureItem* item = binding.Build(content, e.name);
    Object* o = item->GetObject();
    // With a pitch of 200 and a top of 20, index 2 lands at -420.
    o->GetComponent<RectTransform>()->anchoredPosition = {0, -pitch * index - top};
    item->type = e.type;
    item->furniture = Ref<Object>(e.world);
    if (e.placeholder) item->SetIcon(*e.placeholder);

    // Seats and rest places share one text key per kind; decor is named by the first element of
    // its line's List. The lambda keeps its own copy of that element because it outlives this
    // call.
    auto* title = Layouts::Require(binding.Layout(), o, "Title")->GetComponent<UILabel>();
    if (!decor)
        title->SetKey(e.type == FurnitureType::Seat ? "BuildSeatEntry" : "BuildRestEntry");
    else if (e.line && !e.line->List.empty())
        title->SetSource([d = e.line->List.front()] { return Common::FurnitureName(d); });
    return item;
}

// Fills a tab's list with its entries.
void FillList(Object* list, const std::vector<Entry>& entries, std::vector<FurnitureItem*>* items) {
    const std::string& layout = UIBuildingPanel::Binding().Layout();
    std::string path = "Win/" + list->name;
    float pitch = Layouts::Value(layout, path, "rowPitch");
    float top = Layouts::Value(layout, path, "rowTop");
    auto* content = list->GetComponent<UIScrollList>()->content.get();
    content->GetComponent<RectTransform>()->sizeDelta.y = pitch * (float)entries.size();
    for (size_t i = 0; i < entries.size(); ++i)
        items->push_back(BuildEntry(content, entries[i], (int)i, pitch, top));
}

UIBuildingDetailPanel* BuildDetail(Object* canvas) {
    UIBuildingDetailPanel* d = UIBuildingDetailPanel::Binding().Build(canvas);
    // The layout places the window at its hidden position, so this must be read before anything
    // moves it.
    d->hiddenY = d->win->anchoredPosition.y;
    d->shownY = Layouts::Value(UIBuildingDetailPanel::Binding().Layout(), "Win", "shownY");
    d->GetObject()->SetActive(false);
    return d;
}

}  // namespace

Object* BuildBuildingPanels(Scene& scene, Object* canvas) {
    const FurnitureCatalogue& data = FurnitureCatalogue::Get();

    UIBuildingPanel* panel = UIBuildingPanel::Binding().Build(canvas);
    Object* panelObj = panel->GetObject();

    // The world objects of every entry, by kind.
    std::vector<FishSeatsManager*> seatMgrs = scene.FindAll<FishSeatsManager>();
    std::vector<FurnitureManager*> decorMgrs = scene.FindAll<FurnitureManager>();
    FishSeatsManager* seats = seatMgrs.empty() ? nullptr : seatMgrs[0];
    FurnitureManager* decor = decorMgrs.empty() ? nullptr : decorMgrs[0];

    std::vector<Entry> lists[UIBuildingPanel::kTabCount];
    for (size_t i = 0; i < data.seatPrices.List.size(); ++i) {
        // Seats are matched to prices by index, so seatList must follow the order of the price
        // list; a price beyond its end gets no world object.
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
        // Decor is matched by name instead; without a match world stays null, and the last of
        // several equal names wins.
        Object* world = nullptr;
        if (decor)
            for (const auto& f : decor->furnitureList)
                if (f && f->GetObject()->name == d.line.name) world = f->GetObject();
        lists[UIBuildingPanel::TabOfRoom(d.room)].push_back(
            {d.line.name, FurnitureType::Furniture, &d.placeholder, &d.line, world});
    }

    // The chosen tab's picture and the others', at the size of the tab.
    const Object* tab = panel->tabImageList[0]->GetObject();
    panel->openTabList.assign(UIBuildingPanel::kTabCount,
                              Layouts::PictureFor(tab, "Sprites/Panels/TabOn"));
    panel->closeTabList.assign(UIBuildingPanel::kTabCount,
                               Layouts::PictureFor(tab, "Sprites/Panels/Tab"));
    std::vector<FurnitureItem*> items;
    for (int tab = 0; tab < UIBuildingPanel::kTabCount; ++tab)
        FillList(panel->roomList[tab].get(), lists[tab], &items);
    // Comes after the tab pictures and lists are set; tab 1 is the one that holds the seats.
    panel->SwitchRoom(1);

    // Every world object taps through to its entry.
    for (FurnitureItem* item : items) {
        Object* w = item->furniture.get();
        if (!w) continue;
        // The component on the world object, not the item's type, decides which link is set.
        if (auto* s = w->GetComponent<Seat>()) s->item = Ref<FurnitureItem>(item);
        if (auto* f = w->GetComponent<Furniture>()) f->item = Ref<FurnitureItem>(item);
        if (auto* r = w->GetComponent<Rest>()) r->item = Ref<FurnitureItem>(item);
    }

    panel->detailPanel = Ref<UIBuildingDetailPanel>(BuildDetail(canvas));
    panelObj->SetActive(false);
    return panelObj;
}

}  // namespace pond
