/*
 * Keeps the roster of partners: which exist, which are owned, and how hiring and upgrading change
 * them. FishPartnersInit indexes each partner that has data by name and lists as owned those with
 * a level above 0. Hiring goes through CreateNewPartner, which passes a partner already owned on
 * to LevelUp. Both save the new level under the partner's name, add one base income to the
 * player's income and keep MaxLevel at the highest level reached, which fish payouts read through
 * FishInfo::maxLevel.
 */
#include "partners/FishPartnersMrg.h"

#include <algorithm>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/UILabel.h"
#include "fish/FishInfo.h"
#include "partners/PartnerControl.h"

namespace pond {

using namespace engine;

namespace {
// Any status without a case of its own is reported as Free.
const char* StatusName(Status s) {
    switch (s) {
        case Status::Working:
            return "Working";
        case Status::Rest:
            return "Rest";
        case Status::Travel:
            return "Travel";
        default:
            return "Free";
    }
}
}  // namespace

namespace {
// Rest places find their guests in the roster.
const bool kRestGuestsFound = (
    RestGuest::finder = [](const std::string& name) -> RestGuest* {
        // The finder is installed during static initialisation, before a roster exists, so the
        // instance is looked up at each call and a missing one gives null.
        auto* roster = FishPartnersMrg::Instance();
        return roster ? roster->Find(name) : nullptr;
    },
    true);
}  // namespace

void FishPartnersMrg::Awake() {
    if (!_instance) _instance = Ref<FishPartnersMrg>(this);
    DebugState::Register("partners", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        auto* mrg = _instance.get();
        if (!mrg) return out;
        for (const auto& c : mrg->partnerList) {
            if (!c || !c->partnerData) continue;
            const Partner& p = *c->partnerData;
            out.push_back({{"name", p.Name_en},
                           {"level", p.Level},
                           {"vp", p.NowVP},
                           {"maxVp", UpgradeMaxVP(p.Level, p.MaxVP)},
                           {"status", StatusName(p.Status)}});
        }
        return out;
    });
    // The function can outlive this roster, so it goes through the instance reference instead of
    // capturing this. Without a roster it returns 0, for which RandomSelect gives the first fish
    // of the table.
    FishInfo::maxLevel = [] {
        auto* mrg = _instance.get();
        return mrg ? mrg->MaxLevel : 0;
    };
    FishPartnersInit();
}

void FishPartnersMrg::OnDestroy() {
    // Frees the slot for the next roster, whose Awake takes it only when it is empty, and lets the
    // registered functions see that there is none.
    _instance = Ref<FishPartnersMrg>();
}

// Adds a tenth of the base per level from level 2 on: a base of 100 is 100 at level 1, 120 at
// level 2 and 150 at level 5. Multiplying before dividing matters in whole numbers: 15 at level 3
// gains 45 / 10 = 4, where 3 / 10 first would gain nothing.
int FishPartnersMrg::UpgradeMaxVP(int level, int value) {
    if (level < 2) return value;
    return value + value * level / 10;
}

// Agrees with the steps taken elsewhere: hiring and each upgrade add one base income, so a base of
// 20 reaches 60 at level 3.
int FishPartnersMrg::UpgradeIncome(int level, int value) {
    return level * value;
}

// Both collections are emptied first, so a second run does not list a partner twice.
void FishPartnersMrg::FishPartnersInit() {
    fishPartners.PartnerList.clear();
    partnerDictionary.clear();
    for (const auto& ref : partnerList) {
        PartnerControl* c = ref.get();
        if (!c || !c->partnerData) continue;
        // Comes before the level is tested below, so that the test sees the data as this call
        // leaves it.
        c->InitPartnerData();
        // Partners not yet owned are indexed too, so Find also returns those still to be hired.
        partnerDictionary[c->partnerData->Name_en] = ref;
        if (c->partnerData->Level > 0) fishPartners.PartnerList.push_back(c->partnerData);
        c->GetObject()->SetActive(false);
    }
}

// Gives null for an unknown name, and also when the partner's control no longer exists.
PartnerControl* FishPartnersMrg::Find(const std::string& nameEn) const {
    auto it = partnerDictionary.find(nameEn);
    return it == partnerDictionary.end() ? nullptr : it->second.get();
}

void FishPartnersMrg::CreateNewPartner(Partner* partner) {
    if (!partner) return;
    auto& owned = fishPartners.PartnerList;
    // Ownership is judged by ID, not by address, so another record of the same partner also leads
    // to an upgrade instead of a second entry.
    if (std::any_of(owned.begin(), owned.end(), [&](Partner* p) { return p->ID == partner->ID; })) {
        LevelUp(partner);
        return;
    }
    // The list keeps the pointer and not a copy, so the partner must outlive it, and later level
    // changes show in it at once.
    owned.push_back(partner);
    partner->Level = 1;
    SaveValues::SetInt(partner->Name_en, 1);
    GameManager::IncomeCount(partner->Income);
    MaxLevel = std::max(MaxLevel, 1);
    // The sound switch of the settings comes with the audio manager.
    Audio::PlaySound("Cheers", 0.3f);
    Common::AddRecordProgress(RecordType::PartnerRecord);
}

// At the top level the call ends before the sound, the save and the income, so nothing is gained
// or announced.
void FishPartnersMrg::LevelUp(Partner* partner) {
    if (!partner || partner->Level >= kTopLevel) return;
    Audio::PlaySound("Upgrade", 1);
    partner->Level += 1;
    SaveValues::SetInt(partner->Name_en, partner->Level);
    // Adds only the step: from level 3 to 4 with a base of 20 the partner's share goes from 60 to
    // 80, so 20 is added, not 80.
    GameManager::IncomeCount(partner->Income);
    MaxLevel = std::max(MaxLevel, partner->Level);
    Common::AddRecordProgress(RecordType::UpgradeRecord);
    // The name is set before the event, so the tip already carries it when it is shown.
    if (upgradeNameTips) upgradeNameTips->SetText(Common::PartnerName(*partner));
    Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Upgrade"});
}

}  // namespace pond
