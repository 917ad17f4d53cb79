/*
 * Reads the fish table into static storage, draws fish from it by weight and keeps the bag's
 * counts. Load fills the static table, while draws and counts work on the instance's fishList. A
 * draw clamps the level, sums the weights of that many leading fish, rolls, then walks the same
 * fish to find the owner of the roll. Start must fill the counts from the saved state before
 * AddFishCount changes them, because each change writes the sum back under the fish's name. The
 * same call also advances the counter that shows gameFish.
 */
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

// The draw sums the weights of up to every fish: each stays far below the 32-bit limit.
constexpr long long kMostWeight = 1000000;

// Stops at the first bad field and leaves the message in the reader, where Load picks it up. The
// outputs may be half filled by then, so the caller must drop them on failure.
bool Parse(const json& doc, std::vector<FishData>* table, FishLayout* layout, DataReader& c) {
    const json* fish = c.List(doc, "", "fish", FishInfo::kFishCount);
    if (!fish) return false;
    std::set<std::string> names;
    for (size_t i = 0; i < fish->size(); ++i) {
        std::string at = "fish[" + std::to_string(i) + "]";
        const json& f = (*fish)[i];
        FishData d;
        if (!c.Text(f, at, "fishName", &d.fishName)) return false;
        if (d.fishName == "Ticket")
            return c.Fail(at + ".fishName", "'Ticket' is the ticket drop's name");
        // The name keys both the saved count and the lookup in Find, so two fish sharing one would
        // share a bag count and the second could not be found.
        if (!names.insert(d.fishName).second)
            return c.Fail(at + ".fishName", "'" + d.fishName + "' is used twice");
        if (!c.Whole(f, at, "price", &d.price, 1, kMostCoins)) return false;
        // The last fish of the table is always the last of the draw, which gives it one
        // value fewer than its weight: a weight of 1 would never be caught.
        int minWeight = i + 1 == fish->size() ? 2 : 1;
        if (!c.Whole(f, at, "probability", &d.probability, minWeight, kMostWeight)) return false;
        if (!c.Picture(f, at, "sprite", &d.sprite)) return false;
        table->push_back(d);
    }
    // Drop::Selected compares against these two names to advance their own records; without such
    // fish those records could not move.
    for (const char* must : {"TigerFish", "Osteoglossid"})
        if (!names.count(must))
            return c.Fail("fish", std::string("must hold a fish named ") + must);

    const json* ticket = c.Object(doc, "", "ticket");
    if (!ticket || !c.Picture(*ticket, "ticket", "sprite", &layout->ticketSprite)) return false;
    const json* drop = c.Object(doc, "", "drop");
    if (!drop || !c.Number(*drop, "drop", "width", &layout->dropWidth, {0, 100, true}) ||
        !c.Whole(*drop, "drop", "sortingOrder", &layout->dropOrder, -32768, 32767))
        return false;
    const json* info = c.Object(doc, "", "fishInfo");
    if (!info || !c.Point(*info, "fishInfo", "position", &layout->fishInfoPosition)) return false;
    const json* game = c.Object(doc, "", "gameFish");
    return game && c.Point(*game, "gameFish", "position", &layout->gameFishPosition) &&
           c.Picture(*game, "gameFish", "sprite", &layout->gameFishSprite);
}

}  // namespace

bool FishInfo::Load(const std::string& dataDir, std::string* error) {
    DataReader r(dataDir + "/fish.json");
    json doc;
    std::vector<FishData> table;
    FishLayout layout;
    if (!r.Open(&doc) || !Parse(doc, &table, &layout, r)) {
        *error = r.Error();
        return false;
    }
    // Stored only after the whole file has passed, so a failed load leaves the earlier table and
    // layout untouched.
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
    // Reports the saved counts rather than the dictionary, so it answers even without an instance,
    // by taking the names from the loaded table.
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
    // The upper bound is exclusive: the entry appears after 40 to 69 counted calls of
    // AddFishCount.
    fishGameBeginNum = Random::Main().Range(40, 70);
    fishGameNum = 0;
}

void FishInfo::FishCountInit() {
    fishCountDictionary.clear();
    for (const auto& f : fishList)
        fishCountDictionary[f.fishName] = SaveValues::GetInt(f.fishName, 0);
}

// Holds the level within 0 and the fish present: with 11 fish, level 15 gives 11 and level -2
// gives 0.
int FishInfo::CatchLevel(int level) const {
    return std::max(0, std::min({level, kMaxCatchLevel, (int)fishList.size()}));
}

int FishInfo::TotalWeight(int level) const {
    int sum = 0;
    for (int i = 0; i < CatchLevel(level); ++i) sum += fishList[i].probability;
    return sum;
}

// Takes each weight off the roll until the rest fits. With weights 5, 3 and 2 the roll is 0 to 9:
// 0 to 5 give the first fish, 6 to 8 the second, and 9 leaves 1 and gives the third. With no fish
// to walk, as at level 0, the first fish of the table is the answer, or an empty name if the table
// is empty.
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
    // A total of 0 skips the random call and leaves the choice to the fallback in SelectByRoll.
    int r = total > 0 ? Random::Main().Range(0, total) : 0;
    return SelectByRoll(level, r);
}

// The pointer leads into fishList, so it holds only until that list is changed.
const FishData* FishInfo::Find(const std::string& name) const {
    for (const auto& f : fishList)
        if (f.fishName == name) return &f;
    return nullptr;
}

void FishInfo::AddFishCount(const std::string& name, int num) {
    if (!Find(name)) return;  // only fish of the table have a bag count
    // A name missing from the map starts at 0 here, and the result overwrites the saved count;
    // this is why FishCountInit has to come first.
    int now = fishCountDictionary[name] += num;
    SaveValues::SetInt(name, now);
    // Counts calls, not fish: it moves by one whatever num is. The test below is for equality, so
    // the entry is shown at the moment the threshold is met and not again until ResetFishGameNum
    // starts a new count.
    fishGameNum += 1;
    if (fishGameNum == fishGameBeginNum && gameFish) gameFish->SetActive(true);
}

void FishInfo::ResetFishGameNum(int beginNum) {
    // A larger beginNum puts the next entry further off: 100 gives a threshold from 140 to 169.
    fishGameBeginNum = Random::Main().Range(beginNum + 40, beginNum + 70);
    fishGameNum = 0;
}

void FishInfo::RandomCreateFish(int num) {
    if (num <= 0) return;
    StartRoutine(CreateFish(num));
}

Routine FishInfo::CreateFish(int num) {
    while (num > 0) {
        // The level is asked for anew for each fish, so a partner upgraded during the shower
        // affects the fish still to come.
        std::string name = RandomSelect(maxLevel ? maxLevel() : 1);
        FishPools::Instance()->GetObject(name, GetObject());
        num -= 1;
        // The sound switch of the settings gates effect sounds once it lands.
        Audio::PlaySound("Click", 1);
        // Spreads the fish out in time; without the pause they would all be created in one go.
        co_await Wait{0.1f};
    }
}

}  // namespace pond
