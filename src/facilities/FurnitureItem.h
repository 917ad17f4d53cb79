#pragma once
// One entry of the building panel's lists: stands for one seat, one rest place or one decor
// line, shows the picture of its level in use (or the designer's locked picture) and applies
// a level to the world object when the detail window buys or switches one. Seat and rest
// entries are numbered from 1 by their position among their siblings; the entry's name is
// the name of its price list and the key of its saved level statuses.
#include <string>

#include "core/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIImage;
class UILabel;
}  // namespace engine

namespace pond {

struct FurnitureData;
struct FurnitureUpgrade;

class FurnitureItem : public engine::Component {
  public:
    // Its fields and buttons in data/ui/FurnitureItem.json (seats and rest places).
    static const engine::LayoutBinding<FurnitureItem>& Binding();
    // The same for decor entries, which have no number: data/ui/DecorItem.json.
    static const engine::LayoutBinding<FurnitureItem>& DecorBinding();
    engine::Ref<engine::UIImage> icon;
    FurnitureType type = FurnitureType::Seat;
    engine::Ref<engine::Object> furniture;  // the seat, rest place or decor object
    engine::Ref<engine::UILabel> NoText;

    // Refreshes the picture from the level in use; each time the entry is shown.
    void InitInfo();
    void InitSeat();
    void InitRest();
    void InitFurniture();

    // Applies level `index` of the entry's line to its world object and saves it.
    void UpdateFurniture(int index);
    void UpdateSeat(int index);
    void UpdateRest(int index);
    void UpdateFurnitureInfo(int index);

    // The entry's button in the panel, and a tap on its world object.
    void ShowDetail();
    void PosShowDetail();

    // The line this entry's levels come from, or none (the rest line until the staff room
    // manager exists).
    const FurnitureUpgrade* Line() const;
    int Level() const { return level; }
    bool IsBuilt() const;
    const std::string& Name() const;

    void Start() override;
    void OnEnable() override;

    // Shows a level's picture at its own size.
    void SetIcon(const FurnitureData& data);
    void ShowCaption();

  private:
    int level = -1;
};

}  // namespace pond
