#pragma once
// Every button of the panels that starts a rewarded ad: usable while an ad is ready,
// greyed with its spinner ("FailWait" child) turning while none is.
#include <vector>

#include "core/Singleton.h"
#include "engine/ui/UIButton.h"

namespace pond {

class AdBtnManager : public Singleton<AdBtnManager> {
  public:
    static constexpr char kFailWaitName[] = "FailWait";

    std::vector<engine::Ref<engine::UIButton>> BtnList;

    void Awake() override;
    // Puts every listed button in step with whether a rewarded ad is loaded.
    void Refresh(bool loaded);
};

}  // namespace pond
