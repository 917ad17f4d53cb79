#pragma once
// The catalogue of collection items and the three reward pools trips draw from, read from
// data/collection.json with the room's places and pictures.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Math.h"
#include "travel/CollectionInfo.h"

namespace pond {

// One display place of the room, as the designers set it.
struct CollectionPlaceData {
    std::string name;       // object name, also the key of the item it shows
    int price = 0;          // coins to unlock it
    engine::Vec2 position;  // from the room's centre
};

// What the room shows and where, beyond the places.
struct CollectionRoomLook {
    std::string board, display;  // the lock board, the unlocked room's dressing
    engine::Vec2 boardPosition, displayPosition;
    std::string addSprite;                // an unlocked, empty place
    std::string lockSprite;               // a place not bought yet
    std::string nullFood, nullMemento;    // the empty item picture by kind
    std::string foodFrame, mementoFrame;  // shown once a place is unlocked
    engine::Vec2 foodSize, mementoSize;   // a place's tap area, world units
    float itemWidth = 1;                  // an item picture's width, world units
    engine::Vec2 priceOffset;             // a locked place's price, from its centre
    int roomPrice = 0;                    // coins to unlock the room
};

class CollectionInfoList : public Singleton<CollectionInfoList> {
  public:
    // The pool entry of a trip that brings nothing home.
    static constexpr char kEmpty[] = "Empty";
    static constexpr size_t kPoolSize = 10;
    // The collector asks for one of the first items.
    static constexpr size_t kCollectorItems = 11;

    std::vector<CollectionInfo> collectionList;
    std::map<std::string, CollectionInfo> collectionDictionary;
    std::vector<std::string> lowRewardPool, midRewardPool, highRewardPool;

    // Reads and checks `dataDir`/collection.json; on failure `error` names the file and field.
    static bool Load(const std::string& dataDir, std::string* error);
    static const std::vector<CollectionInfo>& LoadedList();
    static const std::vector<CollectionPlaceData>& LoadedPlaces(CollectionType type);
    static const CollectionRoomLook& LoadedLook();

    void DictionaryInit();
    // The item of that name, or nullptr.
    const CollectionInfo* Find(const std::string& name) const;

    void Awake() override;

  private:
    struct Loaded;
    static Loaded& Data();
};

}  // namespace pond
