#pragma once
// A piece of decor in the world: its object bears its line's name (also the key of the
// line's saved level statuses) and the tag "Furniture". It shows the picture of the level
// in use, or the locked look until one is bought, and its level's income counts towards
// the per-minute income while it is in use.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "facilities/FurnitureData.h"

namespace engine {
class SpriteRenderer;
}

namespace pond {

class FurnitureItem;

class Furniture : public engine::Component {
  public:
    static constexpr char kTag[] = "Furniture";

    FurnitureData furnitureData;  // the level in use; a placeholder of Level 0 until then
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<int> upgradeArray;  // the line's level statuses as loaded at start
    engine::Ref<FurnitureItem> item;

    // Restores the level in use from the saved statuses and counts its income; at start.
    void FurnitureInit();
    // Shows a level; none or a placeholder only replaces the record.
    void UpdateInfo(const FurnitureData* data);
    // The tap in the world.
    void Selected();

    void Awake() override;
};

}  // namespace pond
