/*
 * Closes ended trips and pays out their souvenirs. Init starts a repeating TravelTimer, which
 * looks through the partners' stored trips and passes an ended one to TravelCompleted; from there
 * the trip's cost goes to SouvenirByCoin, which picks a pool, draws, updates the stock and opens
 * the window. The stored trip is the record that drives this: while its key exists the partner
 * counts as travelling, and deleting it ends the trip. The window closes itself after two seconds
 * unless the player closes it earlier.
 */
#include "travel/UITravelCompleted.h"

#include "core/Common.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIImage.h"
#include "partners/FishPartnersMrg.h"
#include "travel/CollectionInfoList.h"
#include "travel/CollectionManager.h"
#include "travel/CollectionStock.h"
#include "travel/UITravelingPanel.h"

namespace pond {

using namespace engine;

namespace {
constexpr float kWinSeconds = 0.5f;
constexpr float kShownSeconds = 2.0f;
constexpr char kDumpField[] = "trips";

// The coins a stored trip cost; a damaged or negative figure counts as nothing spent.
int Expenses(const std::vector<std::string>& info) {
    // Entry 0 holds the trip's end and entry 1 its cost. A cost of "-500" gives 0, and so does an
    // array without a second entry.
    if (info.size() < 2 || info[1].find('-') != std::string::npos) return 0;
    return Common::FilterNumbers(info[1]);
}

// The driver's read-out: every stored trip of the roster, in roster order.
nlohmann::ordered_json Trips() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    auto* roster = FishPartnersMrg::Instance();
    if (!roster) return out;
    for (const Partner* p : roster->fishPartners.PartnerList) {
        if (!p) continue;
        const auto info = SaveValues::GetStringArray(SaveKeys::PartnerTravel(p->Name_en));
        if (info.empty()) continue;
        nlohmann::ordered_json t;
        t["partner"] = p->Name_en;
        t["end"] = info[0];
        t["expenses"] = Expenses(info);
        out.push_back(t);
    }
    return out;
}
}  // namespace

const LayoutBinding<UITravelCompleted>& UITravelCompleted::Binding() {
    static const auto b =
        LayoutBinding<UITravelCompleted>("UITravelCompleted")
            .Field("Win", &UITravelCompleted::win)
            .Field("Win/Head", &UITravelCompleted::head)
            .Field("Win/SouvenirInfo", &UITravelCompleted::souvenirInfo)
            .Field("Win/SouvenirInfo/CollectionImg", &UITravelCompleted::collectionImg)
            .Field("Win/NothingText", &UITravelCompleted::nothing)
            .Field("Airplane", &UITravelCompleted::airplane)
            .Button("Win/UnActive", &UITravelCompleted::UnActive);
    return b;
}

void UITravelCompleted::Init() {
    InvokeRepeating(
        "TravelTimer", [this] { TravelTimer(); }, kFirstCheck, kCheckEvery);
    DebugState::Register(kDumpField, Trips);
}

void UITravelCompleted::OnDestroy() {
    DebugState::Unregister(kDumpField);
}

void UITravelCompleted::TravelTimer() {
    auto* room = CollectionManager::Instance();
    // While the room is locked no trip is closed; stored trips wait for the first check after it
    // is bought.
    if (!room || !room->isUnlock) return;
    auto* roster = FishPartnersMrg::Instance();
    if (!roster) return;
    const DateTime now = Clocks::Trusted().Now();
    // A return may add to the list (never in practice); walk a copy.
    const std::vector<Partner*> partners = roster->fishPartners.PartnerList;
    for (Partner* p : partners) {
        if (!p) continue;
        const std::string key = SaveKeys::PartnerTravel(p->Name_en);
        if (!SaveValues::HasKey(key)) continue;
        const auto info = SaveValues::GetStringArray(key);
        // The status is set from the stored trip before its end is tested, so a partner whose trip
        // was saved in an earlier run is marked as travelling again. TravelCompleted sets it back
        // to Free when the trip is over.
        p->Status = Status::Travel;
        const auto end = info.empty() ? std::nullopt : SaveValues::ParseDateTime(info[0]);
        // A trip whose end cannot be read, or lies further ahead than any trip lasts, is
        // over: it would never come back otherwise.
        const int64_t longest = int64_t(UITravelingPanel::kMaxHours) * 3600;
        // An end one second ago gives 1 and closes the trip; an end exactly now gives 0 and waits
        // for the next check.
        if (!end || now - *end > 0 || *end - now > longest) TravelCompleted(*p);
    }
}

// The stored trip is read before its key is deleted, because its cost decides the souvenir.
// Without the deletion the next check would pay out the same trip again. When several trips end in
// one check, each gets its own draw and the window is left showing the last of them.
void UITravelCompleted::TravelCompleted(Partner& partner) {
    travelInfo = SaveValues::GetStringArray(SaveKeys::PartnerTravel(partner.Name_en));
    // With a head list of 5, IDs 1 to 5 use entries 0 to 4; another ID leaves the former picture
    // in place.
    if (head && partner.ID >= 1 && partner.ID <= (int)headList.size())
        head->sprite = headList[partner.ID - 1];
    partner.Status = Status::Free;
    SouvenirByCoin(Expenses(travelInfo));
    SaveValues::DeleteKey(SaveKeys::PartnerTravel(partner.Name_en));
    Common::AddRecordProgress(RecordType::TravelRecord);
}

// The limits are tested from the top down: 15000 gives the high pool, 14999 and 10000 the middle
// one, 9999 the low one.
const std::vector<std::string>& UITravelCompleted::PoolFor(int coin) {
    // The result is returned by reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    auto* list = CollectionInfoList::Instance();
    if (!list) return none;
    if (coin >= kHighFrom) return list->highRewardPool;
    if (coin >= kMidFrom) return list->midRewardPool;
    return list->lowRewardPool;
}

void UITravelCompleted::SouvenirByCoin(int coin) {
    const auto& pool = PoolFor(coin);
    // The draw covers kPoolSize numbers whatever the pool's real length, and a number past its end
    // brings nothing. In a pool of 3 entries, r = 2 takes the third and r = 3 comes home
    // empty-handed.
    const int r = Random::Main().Range(0, (int)CollectionInfoList::kPoolSize);
    const std::string name = r < (int)pool.size() ? pool[r] : CollectionInfoList::kEmpty;
    const CollectionInfo* item = nullptr;
    if (name != CollectionInfoList::kEmpty)
        if (auto* list = CollectionInfoList::Instance()) item = list->Find(name);
    // Item is null for the empty entry and also for a name the catalogue does not have; neither
    // adds to the stock or to the collection record.
    if (item) {
        collection = *item;
        if (collectionImg)
            collectionImg->sprite = Layouts::PictureFor(collectionImg->GetObject(), item->Icon);
        if (souvenirInfo) souvenirInfo->SetActive(true);
        if (nothing) nothing->SetActive(false);
        Common::AddRecordProgress(RecordType::CollectionRecord);
        CollectionStock::Add(item->Name_en, 1);
    } else {
        // Cleared so that LastSouvenir does not report the item of an earlier trip.
        collection = CollectionInfo{};
        if (souvenirInfo) souvenirInfo->SetActive(false);
        if (nothing) nothing->SetActive(true);
    }
    Active();
}

void UITravelCompleted::AirplaneMove() {
    UITravelingPanel::AirplaneMove(airplane.get());
}

void UITravelCompleted::Active() {
    // A close still pending from an earlier return would shut this window before its two seconds
    // are up.
    CancelInvoke("UnActive");
    PanelAnim::Open(GetObject(), win.get());
    AirplaneMove();
    Invoke(
        "UnActive", [this] { UnActive(); }, kShownSeconds);
}

void UITravelCompleted::UnActive() {
    // When the player closes the window by hand, the timed close must not run later.
    CancelInvoke("UnActive");
    PanelAnim::Close(GetObject(), win.get(), kWinSeconds);
}

}  // namespace pond
