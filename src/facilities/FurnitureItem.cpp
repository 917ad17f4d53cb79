/*
 * Links one building entry to the manager that holds its levels and to the world object it stands
 * for, branching on the entry's type. InitInfo reads the level in use back into the entry, while
 * UpdateFurniture pushes a chosen level out to the picture and the world object and, for seats and
 * rest places, into the manager's saved array. Those two find their array slot by sibling index,
 * so the entries must stand in the same order as the array. Decor finds its line by name instead
 * and keeps its level in the Furniture component.
 */
#include "facilities/FurnitureItem.h"

#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Furniture.h"
#include "facilities/FurnitureManager.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "facilities/StaffRoomManager.h"
#include "facilities/UIBuildingPanel.h"

namespace pond {

using namespace engine;

namespace {
LayoutBinding<FurnitureItem> EntryBinding(const char* layout) {
    return LayoutBinding<FurnitureItem>(layout)
        .Field("IconFrame/Icon", &FurnitureItem::icon)
        .Button("ShowDetail", &FurnitureItem::ShowDetail);
}
}  // namespace

const LayoutBinding<FurnitureItem>& FurnitureItem::Binding() {
    static const auto b =
        EntryBinding("FurnitureItem").Field("Badge/NoText", &FurnitureItem::NoText);
    return b;
}

const LayoutBinding<FurnitureItem>& FurnitureItem::DecorBinding() {
    static const auto b = EntryBinding("DecorItem");
    return b;
}

// The number is written once, so reordering the entries later would leave it out of step with the
// sibling index that picks the array slot.
void FurnitureItem::Start() {
    if (type != FurnitureType::Furniture && NoText)
        NoText->SetText(std::to_string(GetObject()->SiblingIndex() + 1));
}

void FurnitureItem::OnEnable() {
    InitInfo();
}

const std::string& FurnitureItem::Name() const {
    return GetObject()->name;
}

void FurnitureItem::InitInfo() {
    switch (type) {
        case FurnitureType::Seat:
            InitSeat();
            break;
        case FurnitureType::Rest:
            InitRest();
            break;
        case FurnitureType::Furniture:
            InitFurniture();
            break;
    }
    ShowCaption();
}

// Two scales meet here. For seats and rest places level is an index into the line, so 0 is already
// the first built level and -1 means nothing built; for decor it is the record's own Level, where
// 0 still means locked.
bool FurnitureItem::IsBuilt() const {
    if (type != FurnitureType::Furniture) return level >= 0;
    Furniture* f = furniture ? furniture->GetComponent<Furniture>() : nullptr;
    return f && f->furnitureData.Level > 0;
}

void FurnitureItem::ShowCaption() {
    // The entry's button says what a press leads to: building it, or a better level.
    Object* caption = GetObject()->Find("ShowDetail/Text");
    if (auto* l = caption ? caption->GetComponent<UILabel>() : nullptr)
        l->SetKey(IsBuilt() ? "BuildUpgrade" : "BuildNew");
}

// A record without a picture clears the image but leaves the rectangle at its last size.
void FurnitureItem::SetIcon(const FurnitureData& data) {
    if (!icon) return;
    icon->sprite = data.Icon;
    if (data.Icon)
        if (auto* rt = icon->GetObject()->GetComponent<RectTransform>())
            rt->sizeDelta = {(float)data.Icon->Width(), (float)data.Icon->Height()};
}

void FurnitureItem::InitSeat() {
    auto* mgr = FishSeatsManager::Instance();
    if (!mgr) return;
    int i = GetObject()->SiblingIndex();
    // A slot beyond the array reads as not built: with 12 stored seats, sibling index 12 gives -1.
    // The picture then stays as it was.
    level = i < (int)mgr->fishSeatsArray.size() ? mgr->fishSeatsArray[i] : -1;
    if (level < 0) return;
    if (const FurnitureData* d = mgr->LevelAt(level)) SetIcon(*d);
}

void FurnitureItem::InitRest() {
    auto* mgr = StaffRoomManager::Instance();
    if (!mgr) return;
    int i = GetObject()->SiblingIndex();
    level = i < (int)mgr->restsArray.size() ? mgr->restsArray[i] : -1;
    if (level < 0) return;
    if (const FurnitureData* d = mgr->LevelAt(level)) SetIcon(*d);
}

void FurnitureItem::InitFurniture() {
    Furniture* f = furniture ? furniture->GetComponent<Furniture>() : nullptr;
    if (f && f->furnitureData.Level > 0) SetIcon(f->furnitureData);
}

void FurnitureItem::UpdateFurniture(int index) {
    switch (type) {
        case FurnitureType::Seat:
            UpdateSeat(index);
            break;
        case FurnitureType::Rest:
            UpdateRest(index);
            break;
        case FurnitureType::Furniture:
            UpdateFurnitureInfo(index);
            break;
    }
    // Needed after the update because a first build changes the caption from building to
    // upgrading.
    ShowCaption();
}

void FurnitureItem::UpdateSeat(int index) {
    auto* mgr = FishSeatsManager::Instance();
    const FurnitureData* d = mgr ? mgr->LevelAt(index) : nullptr;
    // An index outside the line stops here, before the picture, the seat or the saved array is
    // touched.
    if (!d) return;
    SetIcon(*d);
    level = index;
    if (Seat* seat = furniture ? furniture->GetComponent<Seat>() : nullptr) seat->UpdateData(*d);
    int i = GetObject()->SiblingIndex();
    if (i < (int)mgr->fishSeatsArray.size()) {
        mgr->fishSeatsArray[i] = index;
        mgr->SaveFishSeats();
    }
}

void FurnitureItem::UpdateRest(int index) {
    auto* mgr = StaffRoomManager::Instance();
    const FurnitureData* d = mgr ? mgr->LevelAt(index) : nullptr;
    if (!d) return;
    SetIcon(*d);
    level = index;
    // Rest::UpdateData compares the level the place still holds to count a first build, so it must
    // receive the new record before anything else overwrites restData.
    if (Rest* rest = furniture ? furniture->GetComponent<Rest>() : nullptr) rest->UpdateData(*d);
    int i = GetObject()->SiblingIndex();
    if (i < (int)mgr->restsArray.size()) {
        mgr->restsArray[i] = index;
        mgr->SaveRests();
    }
}

void FurnitureItem::UpdateFurnitureInfo(int index) {
    auto* mgr = FurnitureManager::Instance();
    Furniture* f = furniture ? furniture->GetComponent<Furniture>() : nullptr;
    const FurnitureUpgrade* line = mgr ? mgr->Line(Name()) : nullptr;
    // This local hides the member of the same name, which stays at -1 for decor.
    const FurnitureData* level = line ? line->At(index) : nullptr;
    if (!f || !level) return;
    f->UpdateInfo(level);
    // The picture is taken from what the component holds after UpdateInfo, so this must come
    // second.
    SetIcon(f->furnitureData);
}

// All seats share one line and all rest places another, while each decor entry has its own, found
// only if the object's name equals the line's name exactly. The manager owns the result.
const FurnitureUpgrade* FurnitureItem::Line() const {
    switch (type) {
        case FurnitureType::Seat: {
            auto* mgr = FishSeatsManager::Instance();
            return mgr ? &mgr->furnitureUpgrade : nullptr;
        }
        case FurnitureType::Rest: {
            auto* mgr = StaffRoomManager::Instance();
            return mgr ? &mgr->furnitureUpgrade : nullptr;
        }
        case FurnitureType::Furniture: {
            auto* mgr = FurnitureManager::Instance();
            return mgr ? mgr->Line(Name()) : nullptr;
        }
    }
    return nullptr;
}

void FurnitureItem::ShowDetail() {
    if (auto* panel = UIBuildingPanel::Instance()) panel->ShowDetail(*this);
}

// Rest::Selected comes here when a place that is not built yet is tapped; without a panel the tap
// does nothing.
void FurnitureItem::PosShowDetail() {
    if (auto* panel = UIBuildingPanel::Instance()) panel->PosShowDetail(*this);
}

}  // namespace pond
