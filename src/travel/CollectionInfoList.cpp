/*
 * Reads the catalogue file into a local Loaded and moves it into the shared store only once every
 * check has passed. Load has to run before Awake, which copies the items and pools from that store
 * into the instance and builds the dictionary Find searches. The places and the room's look are
 * not copied; they are read through the static getters.
 */
#include "travel/CollectionInfoList.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/DataFile.h"
#include "core/SaveKeys.h"
#include "engine/scene/DebugState.h"
#include "travel/CollectionStock.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

// Holds all that one Load reads, so that it can be replaced in a single move.
struct CollectionInfoList::Loaded {
    std::vector<CollectionInfo> list;
    std::vector<std::string> pools[3];
    std::vector<CollectionPlaceData> foods, mementos;
    CollectionRoomLook look;
};

// Created on first use; until a Load succeeds the getters return empty lists and a default look.
CollectionInfoList::Loaded& CollectionInfoList::Data() {
    static Loaded d;
    return d;
}

namespace {

constexpr char kFile[] = "collection.json";
// The position here is the index into Loaded::pools: 0 low, 1 middle, 2 high. Awake hands them out
// by the same numbers.
constexpr const char* kPoolNames[] = {"lowRewardPool", "midRewardPool", "highRewardPool"};
// The kinds as the file names them, in the order of CollectionType.
const std::vector<std::string> kKinds = {"Food", "Memento"};
constexpr DataRange kPlaceSize{0, 20, true};

// An absent key is fine and leaves the target as it was; a key that is present but not text fails
// the load.
bool Optional(DataReader& c, const json& node, const std::string& at, const char* key,
              std::string* out) {
    const json* v = c.Field(node, at, key, true);
    if (!v) return true;
    if (!v->is_string()) return c.Fail(DataReader::Join(at, key), "must be text");
    *out = v->get<std::string>();
    return true;
}

// Stops at the first bad entry, with the items before it already in the list. Load throws such a
// partial list away.
bool ReadItems(const json& doc, std::vector<CollectionInfo>* out, DataReader& c) {
    const json* items = c.List(doc, "", "collectionList", 0, CollectionInfoList::kCollectorItems);
    if (!items) return false;
    std::set<std::string> names;
    for (size_t i = 0; i < items->size(); ++i) {
        std::string at = DataReader::At("collectionList", i);
        const json& it = (*items)[i];
        CollectionInfo d;
        int kind = 0;
        if (!c.Text(it, at, "Name_en", &d.Name_en)) return false;
        // Pool entries and the stock keys are these names: "Empty" means a bare trip.
        if (d.Name_en == CollectionInfoList::kEmpty)
            return c.Fail(at + ".Name_en", "'Empty' stands for a trip that brings nothing");
        // insert reports false in second when the name is already there. A repeated name would
        // share one stock count and one dictionary entry.
        if (!names.insert(d.Name_en).second)
            return c.Fail(at + ".Name_en", "'" + d.Name_en + "' is used twice");
        if (!Optional(c, it, at, "Name_cn", &d.Name_cn) ||
            !Optional(c, it, at, "Name_ar", &d.Name_ar) ||
            !Optional(c, it, at, "des_en", &d.des_en) ||
            !Optional(c, it, at, "des_cn", &d.des_cn) ||
            !Optional(c, it, at, "des_ar", &d.des_ar) || !c.Picture(it, at, "Icon", &d.Icon) ||
            !c.Whole(it, at, "Price", &d.Price, 1, kMostCoins) ||
            !c.Choice(it, at, "collectionType", kKinds, &kind))
            return false;
        // Looked up first because the key may be missing, which leaves 0; when present it must
        // pass the same kind of check as the price.
        if (c.Field(it, at, "probability", true) &&
            !c.Whole(it, at, "probability", &d.probability, 0, 1000000))
            return false;
        // The choice is a position in kKinds, 0 for Food and 1 for Memento, so the cast holds only
        // while both orders agree.
        d.collectionType = (CollectionType)kind;
        out->push_back(std::move(d));
    }
    return true;
}

// Needs the names of all items, so it runs after ReadItems. Order and repeats are kept: an item
// may stand in a pool more than once. 'Empty' passes without being an item.
bool ReadPool(const json& doc, const char* key, const std::set<std::string>& names,
              std::vector<std::string>* out, DataReader& c) {
    const json* pool = c.List(doc, "", key, CollectionInfoList::kPoolSize);
    if (!pool) return false;
    for (size_t i = 0; i < pool->size(); ++i) {
        std::string at = DataReader::At(key, i);
        const json& e = (*pool)[i];
        if (!e.is_string()) return c.Fail(at, "must be an item's Name_en or 'Empty'");
        std::string name = e.get<std::string>();
        if (name != CollectionInfoList::kEmpty && !names.count(name))
            return c.Fail(at, "'" + name + "' is not an item of collectionList");
        out->push_back(name);
    }
    return true;
}

// The set of names is the caller's and grows with each place, so a second call also rejects names
// taken in the first.
bool ReadPlaces(const json& node, const std::string& where, const char* key, size_t count,
                std::set<std::string>* names, std::vector<CollectionPlaceData>* out,
                DataReader& c) {
    const json* list = c.List(node, where, key, count);
    if (!list) return false;
    std::string path = DataReader::Join(where, key);
    for (size_t i = 0; i < list->size(); ++i) {
        std::string at = DataReader::At(path, i);
        CollectionPlaceData p;
        if (!c.Text((*list)[i], at, "name", &p.name) ||
            !c.Whole((*list)[i], at, "price", &p.price, 1, kMostCoins) ||
            !c.Point((*list)[i], at, "position", &p.position))
            return false;
        // The name is a saved-state key and a driver path: one place, one name.
        if (!names->insert(p.name).second)
            return c.Fail(at + ".name", "'" + p.name + "' is used twice");
        out->push_back(p);
    }
    return true;
}

// The chain ends at the first field that fails, so the error is about that field and the later
// ones are not read.
bool ReadLook(const json& doc, CollectionRoomLook* l, DataReader& c) {
    const json* room = c.Object(doc, "", "room");
    if (!room) return false;
    const json& r = *room;
    return c.Picture(r, "room", "board", &l->board) &&
           c.Point(r, "room", "boardPosition", &l->boardPosition) &&
           c.Picture(r, "room", "display", &l->display) &&
           c.Point(r, "room", "displayPosition", &l->displayPosition) &&
           c.Picture(r, "room", "addSprite", &l->addSprite) &&
           c.Picture(r, "room", "lockSprite", &l->lockSprite) &&
           c.Picture(r, "room", "nullFood", &l->nullFood) &&
           c.Picture(r, "room", "nullMemento", &l->nullMemento) &&
           c.Picture(r, "room", "foodFrame", &l->foodFrame) &&
           c.Picture(r, "room", "mementoFrame", &l->mementoFrame) &&
           c.Point(r, "room", "foodSize", &l->foodSize, kPlaceSize) &&
           c.Point(r, "room", "mementoSize", &l->mementoSize, kPlaceSize) &&
           c.Number(r, "room", "itemWidth", &l->itemWidth, kPlaceSize) &&
           c.Point(r, "room", "priceOffset", &l->priceOffset) &&
           c.Whole(r, "room", "price", &l->roomPrice, 1, kMostCoins);
}

}  // namespace

// Returns false with the reader's error and leaves the data of an earlier successful load
// untouched.
bool CollectionInfoList::Load(const std::string& dataDir, std::string* error) {
    DataReader r(dataDir + "/" + kFile);
    json doc;
    Loaded d;
    bool ok = r.Open(&doc) && ReadItems(doc, &d.list, r);
    std::set<std::string> names;
    for (const auto& i : d.list) names.insert(i.Name_en);
    // ok is tested before each pool, so after a failure nothing more is read and the first error
    // stands.
    for (int p = 0; ok && p < 3; ++p) ok = ReadPool(doc, kPoolNames[p], names, &d.pools[p], r);
    if (ok) {
        const json* places = r.Object(doc, "", "places");
        // Place names share the key space with the item names.
        std::set<std::string> placeNames = names;
        // Foods and mementos share placeNames, which starts with the item names. A memento place
        // named like a food place or like an item is therefore refused.
        ok = places &&
             ReadPlaces(*places, "places", "foods", SaveKeys::FoodPlaceCount, &placeNames, &d.foods,
                        r) &&
             ReadPlaces(*places, "places", "mementos", SaveKeys::MementoPlaceCount, &placeNames,
                        &d.mementos, r) &&
             ReadLook(doc, &d.look, r);
    }
    if (!ok) {
        *error = r.Error();
        return false;
    }
    Data() = std::move(d);
    return true;
}

const std::vector<CollectionInfo>& CollectionInfoList::LoadedList() {
    return Data().list;
}

// Any type other than Food gets the memento places.
const std::vector<CollectionPlaceData>& CollectionInfoList::LoadedPlaces(CollectionType type) {
    return type == CollectionType::Food ? Data().foods : Data().mementos;
}

const CollectionRoomLook& CollectionInfoList::LoadedLook() {
    return Data().look;
}

void CollectionInfoList::Awake() {
    if (!_instance) _instance = Ref<CollectionInfoList>(this);
    // A list that is already filled is kept, and its pools with it; only an empty one takes the
    // loaded data.
    if (collectionList.empty()) {
        collectionList = Data().list;
        lowRewardPool = Data().pools[0];
        midRewardPool = Data().pools[1];
        highRewardPool = Data().pools[2];
    }
    DictionaryInit();
    // Captures nothing and looks the instance up on each call, falling back to the loaded list
    // when there is none. The ordered object keeps the items in catalogue order.
    DebugState::Register("stock", [] {
        CollectionInfoList* c = _instance.get();
        const auto& list = c ? c->collectionList : Data().list;
        nlohmann::ordered_json stock = nlohmann::ordered_json::object();
        for (const auto& i : list) stock[i.Name_en] = CollectionStock::Count(i.Name_en);
        return stock;
    });
}

// The dictionary holds copies, so a change to collectionList shows in Find only after this has run
// again.
void CollectionInfoList::DictionaryInit() {
    collectionDictionary.clear();
    for (const auto& i : collectionList) collectionDictionary[i.Name_en] = i;
}

// The pointer leads into the dictionary and is good only until DictionaryInit next clears it.
const CollectionInfo* CollectionInfoList::Find(const std::string& name) const {
    auto it = collectionDictionary.find(name);
    return it == collectionDictionary.end() ? nullptr : &it->second;
}

}  // namespace pond
