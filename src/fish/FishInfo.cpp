#include "fish/FishInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/DataFile.h"
#include "core/FishPools.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Random.h"
#include "engine/render/Assets.h"
#include "engine/scene/DebugState.h"
#include "fish/Drop.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

namespace {

// Checks of one document; each failure reports "<where>: <why>".
struct Checker {
    std::string* error;
    bool Fail(const std::string& where, const std::string& why) {
        *error = where + ": " + why;
        return false;
    }
    const json* Field(const json& node, const std::string& where, const std::string& name) {
        if (!node.is_object() || !node.contains(name)) {
            Fail(where.empty() ? name : where + "." + name, "missing");
            return nullptr;
        }
        return &node[name];
    }
    bool Whole(const json& node, const std::string& where, const std::string& name, int min,
               int* out) {
        const json* v = Field(node, where, name);
        if (!v) return false;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > INT32_MAX)
            return Fail(where + "." + name,
                        "must be a whole number of at least " + std::to_string(min));
        *out = v->get<int>();
        return true;
    }
    bool Text(const json& node, const std::string& where, const std::string& name,
              std::string* out) {
        const json* v = Field(node, where, name);
        if (!v) return false;
        if (!v->is_string() || v->get<std::string>().empty())
            return Fail(where + "." + name, "must be a text");
        *out = v->get<std::string>();
        return true;
    }
    bool Picture(const json& node, const std::string& where, const std::string& name,
                 std::string* out) {
        if (!Text(node, where, name, out)) return false;
        if (Assets::Resolve(*out + ".svg").empty() && Assets::Resolve(*out + ".png").empty())
            return Fail(where + "." + name, "picture '" + *out + "' is not in the asset folder");
        return true;
    }
    bool Point(const json& node, const std::string& where, const std::string& name, Vec2* out) {
        const json* v = Field(node, where, name);
        if (!v) return false;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            return Fail(where + "." + name, "must be a point [x, y]");
        *out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        return true;
    }
};

bool Parse(const json& doc, std::vector<FishData>* table, FishLayout* layout, std::string* error) {
    Checker c{error};
    const json* fish = c.Field(doc, "", "fish");
    if (!fish) return false;
    if (!fish->is_array() || fish->size() != (size_t)FishInfo::kFishCount)
        return c.Fail("fish",
                      "must be a list of " + std::to_string(FishInfo::kFishCount) + " fish");
    std::set<std::string> names;
    for (size_t i = 0; i < fish->size(); ++i) {
        std::string at = "fish[" + std::to_string(i) + "]";
        const json& f = (*fish)[i];
        FishData d;
        if (!c.Text(f, at, "fishName", &d.fishName)) return false;
        if (d.fishName == "Ticket")
            return c.Fail(at + ".fishName", "'Ticket' is the ticket drop's name");
        if (!names.insert(d.fishName).second)
            return c.Fail(at + ".fishName", "'" + d.fishName + "' is used twice");
        if (!c.Whole(f, at, "price", 1, &d.price)) return false;
        // The last fish of the table is always the last of the draw, which gives it one
        // value fewer than its weight: a weight of 1 would never be caught.
        int minWeight = i + 1 == fish->size() ? 2 : 1;
        if (!c.Whole(f, at, "probability", minWeight, &d.probability)) return false;
        if (!c.Picture(f, at, "sprite", &d.sprite)) return false;
        table->push_back(d);
    }
    for (const char* must : {"TigerFish", "Osteoglossid"})
        if (!names.count(must))
            return c.Fail("fish", std::string("must hold a fish named ") + must);

    const json* ticket = c.Field(doc, "", "ticket");
    if (!ticket || !c.Picture(*ticket, "ticket", "sprite", &layout->ticketSprite)) return false;
    const json* drop = c.Field(doc, "", "drop");
    if (!drop) return false;
    const json* width = c.Field(*drop, "drop", "width");
    if (!width) return false;
    if (!width->is_number() || width->get<float>() <= 0)
        return c.Fail("drop.width", "must be a number above 0");
    layout->dropWidth = width->get<float>();
    const json* order = c.Field(*drop, "drop", "sortingOrder");
    if (!order) return false;
    if (!order->is_number_integer()) return c.Fail("drop.sortingOrder", "must be a whole number");
    layout->dropOrder = order->get<int>();
    const json* info = c.Field(doc, "", "fishInfo");
    if (!info || !c.Point(*info, "fishInfo", "position", &layout->fishInfoPosition)) return false;
    const json* game = c.Field(doc, "", "gameFish");
    if (!game || !c.Point(*game, "gameFish", "position", &layout->gameFishPosition) ||
        !c.Picture(*game, "gameFish", "sprite", &layout->gameFishSprite))
        return false;
    return true;
}

}  // namespace

bool FishInfo::Load(const std::string& dataDir, std::string* error) {
    std::string path = dataDir + "/fish.json";
    json doc;
    if (!ReadDataFile(path, &doc, error)) return false;
    std::vector<FishData> table;
    FishLayout layout;
    std::string why;
    if (!Parse(doc, &table, &layout, &why)) {
        *error = path + ": field " + why;
        return false;
    }
    loadedTable = std::move(table);
    loadedLayout = std::move(layout);
    return true;
}

const std::vector<FishData>& FishInfo::LoadedTable() {
    return loadedTable;
}
const FishLayout& FishInfo::LoadedLayout() {
    return loadedLayout;
}

void FishInfo::Awake() {
    if (!_instance) _instance = Ref<FishInfo>(this);
    DebugState::Register("bag", [] {
        FishInfo* fi = _instance.get();
        const auto& list = fi ? fi->fishList : loadedTable;
        nlohmann::ordered_json bag = nlohmann::ordered_json::object();
        for (const auto& f : list) bag[f.fishName] = SaveValues::GetInt(f.fishName, 0);
        return bag;
    });
    DebugState::Register("drops", [] {
        Scene* s = SceneManager::Current();
        return nlohmann::ordered_json(s ? Drop::LyingCount(*s) : 0);
    });
}

void FishInfo::Start() {
    FishCountInit();
    fishGameBeginNum = Random::Main().Range(40, 70);
    fishGameNum = 0;
}

void FishInfo::FishCountInit() {
    fishCountDictionary.clear();
    for (const auto& f : fishList)
        fishCountDictionary[f.fishName] = SaveValues::GetInt(f.fishName, 0);
}

int FishInfo::CatchLevel(int level) const {
    return std::max(0, std::min({level, kMaxCatchLevel, (int)fishList.size()}));
}

int FishInfo::TotalWeight(int level) const {
    int sum = 0;
    for (int i = 0; i < CatchLevel(level); ++i) sum += fishList[i].probability;
    return sum;
}

std::string FishInfo::SelectByRoll(int level, int r) const {
    int n = CatchLevel(level);
    for (int i = 0; i < n; ++i) {
        // r <= weight, not <: the first fish owns one value more, the last one fewer.
        if (r <= fishList[i].probability) return fishList[i].fishName;
        r -= fishList[i].probability;
    }
    return fishList.empty() ? std::string() : fishList.front().fishName;
}

std::string FishInfo::RandomSelect(int level) {
    int total = TotalWeight(level);
    int r = total > 0 ? Random::Main().Range(0, total) : 0;
    return SelectByRoll(level, r);
}

const FishData* FishInfo::Find(const std::string& name) const {
    for (const auto& f : fishList)
        if (f.fishName == name) return &f;
    return nullptr;
}

void FishInfo::AddFishCount(const std::string& name, int num) {
    if (!Find(name)) return;  // only fish of the table have a bag count
    int now = fishCountDictionary[name] += num;
    SaveValues::SetInt(name, now);
    fishGameNum += 1;
    if (fishGameNum == fishGameBeginNum && gameFish) gameFish->SetActive(true);
}

void FishInfo::ResetFishGameNum(int beginNum) {
    fishGameBeginNum = Random::Main().Range(beginNum + 40, beginNum + 70);
    fishGameNum = 0;
}

void FishInfo::RandomCreateFish(int num) {
    if (num <= 0) return;
    StartRoutine(CreateFish(num));
}

Routine FishInfo::CreateFish(int num) {
    while (num > 0) {
        std::string name = RandomSelect(maxLevel ? maxLevel() : 1);
        FishPools::Instance()->GetObject(name, GetObject());
        num -= 1;
        // The sound switch of the settings gates effect sounds once it lands.
        Audio::PlaySound("Click", 1);
        co_await Wait{0.1f};
    }
}

}  // namespace pond
