#pragma once
// The real game with trips and the collector: partners owned by name, the collection room
// unlocked or not, and the windows reached by their classes.
#include <string>

#include "../core/RealGameFixture.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/DateTime.h"
#include "partners/FishPartnersMrg.h"

namespace pond::test {

class TripsFixture : public RealGameFixture {
  protected:
    void Own(const std::string& name) { store->SetInt(name, 1); }
    void UnlockRoom() { store->SetInt(SaveKeys::CollectionRoom, 1); }
    // A stored trip that ends `fromNow` seconds after now (negative: already over).
    void StoreTrip(const std::string& name, int64_t fromNow, int expenses) {
        const engine::DateTime end = trusted->Now().AddSeconds(fromNow);
        store->SetString(SaveKeys::PartnerTravel(name),
                         SaveValues::FormatStringArray({end.ToText(), std::to_string(expenses)}));
    }
    Partner* Owned(const std::string& name) {
        for (Partner* p : FishPartnersMrg::Instance()->fishPartners.PartnerList)
            if (p->Name_en == name) return p;
        return nullptr;
    }
    void Start() {
        OpenGame();
        Run(0.5);
    }
    void Restart(double seconds) {
        engine::SceneManager::Unload();
        device->Advance((int64_t)seconds);
        trusted->Advance((int64_t)seconds);
        Start();
    }
};

}  // namespace pond::test
