#pragma once
// The collection room: locked until the player buys it, then 5 food places and 10 memento
// places, each bought on its own, show items from the stock.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/render/Texture.h"
#include "travel/Collection.h"

namespace pond {

class CollectionManager : public Singleton<CollectionManager> {
  public:
    std::vector<engine::Ref<Collection>> foodList, mementoList;
    std::vector<bool> foodsArray, mementosArray;
    bool isUnlock = false;
    engine::Ref<Collection> selectedCollection;
    engine::Ref<engine::Object> board, display;
    engine::TextureRef addSprite, lockSprite, nullFood, nullMemento;

    // Shows the display or the lock board by the room's state.
    void RoomDisplay();
    // Sets up the bought places, once the room is unlocked.
    void CollectionInit();
    void FoodInit();
    void SaveFoods();
    void MementoInit();
    void SaveMementos();
    // The room is bought: stored, shown and its places set up.
    void UnlockCollection();
    const std::vector<engine::Ref<Collection>>& Places(CollectionType type) const {
        return type == CollectionType::Food ? foodList : mementoList;
    }
    // The place the open window works on, or nullptr.
    static Collection* SelectedPlace() {
        CollectionManager* m = Instance();
        return m ? m->selectedCollection.get() : nullptr;
    }
    // The place's bought flag, by its kind and index.
    void MarkUnlocked(CollectionType type, int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void PlacesInit(const char* key, std::vector<bool>& flags,
                    const std::vector<engine::Ref<Collection>>& places, size_t count);
};

}  // namespace pond
