#pragma once
// The roster: every partner of the game with its world object, the owned list, and the
// hiring and levelling of partners. Restores levels and used vitality when it is created.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Object.h"
#include "partners/FishPartners.h"
#include "partners/Partner.h"

namespace engine {
class UILabel;
}

namespace pond {

class PartnerControl;

class FishPartnersMrg : public Singleton<FishPartnersMrg> {
  public:
    static constexpr int kTopLevel = 11;

    FishPartners fishPartners;
    // Every partner of the game in a fixed order; set by the scene builder.
    std::vector<engine::Ref<PartnerControl>> partnerList;
    std::map<std::string, engine::Ref<PartnerControl>> partnerDictionary;
    int MaxLevel = 0;
    engine::Ref<engine::UILabel> upgradeNameTips;
    // This scene's copies of the designers' records; partnerData of the controls points here.
    std::vector<std::unique_ptr<Partner>> records;

    void FishPartnersInit();
    void CreateNewPartner(Partner* partner);
    void LevelUp(Partner* partner);
    static int UpgradeMaxVP(int level, int value);
    static int UpgradeIncome(int level, int value);

    PartnerControl* Find(const std::string& nameEn) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pond
