#pragma once
// One display place of the collection room: bought for its own price, then it shows one
// item of its kind (food or memento) taken from the stock. Its object's name is the key of
// the item it shows.
#include <string>

#include "core/Types.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {
class WorldText;
}

namespace pond {

class Collection : public engine::Component {
  public:
    static constexpr char kTag[] = "Collection";
    // An item on a place is drawn a little smaller than its picture's frame.
    static constexpr float kItemScale = 0.8f;

    CollectionType collectionType = CollectionType::Food;
    int price = 0;
    // The "add" badge of an empty place (the lock plate while it is not bought).
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // The item on the place: the kind's empty picture, or the item's icon.
    engine::Ref<engine::SpriteRenderer> collectionItemImg;
    engine::Ref<engine::Object> frame;
    engine::Ref<engine::WorldText> priceText;  // shown while the place is not bought
    float itemWidth = 1;                       // world units of an item picture at scale 1

    // Sets up an unlocked place from the saved state: its item, or the empty look.
    void CollectionInit();
    void Unlock();
    // A tap on the place.
    void Selected();
    // Shows the named item without touching the stock and stores it as the place's item.
    void ChangeItem(const std::string& name);
    void ChangeIcon(const engine::TextureRef& icon);
    bool IsUnlock() const { return isUnlock; }
    // The item on show, empty when none or when the stored name is no catalogue item.
    std::string ItemName() const;
    // Its entry in its kind's list of places.
    int Index() const;

  private:
    void ShowItem(const engine::TextureRef& picture, float scale);
    void ShowEmpty();
    bool isUnlock = false;
};

}  // namespace pond
