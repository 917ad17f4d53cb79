#include "ads/AdBtnManager.h"
#include "ads/AdSettings.h"
#include "ads/GoogleAdManager.h"
#include "scenes/Subsystems.h"
#include "ui/UIMain.h"

namespace pond {

using namespace engine;

bool LoadAdsData(const std::string& dataDir, std::string* error) {
    return AdSettings::Load(dataDir, error);
}

void BuildAds(Scene& scene) {
    auto* ads = scene.CreateObject("GoogleAdManager")->AddComponent<GoogleAdManager>();
    scene.CreateObject("AdBtnManager")->AddComponent<AdBtnManager>();
    // The main screen sits above the ad service, so its reaction is wired from here.
    ads->SetReaction(AdType::QuicklyCount, [] {
        if (auto* ui = UIMain::Instance()) ui->AdRewardQuickly();
    });
}

}  // namespace pond
