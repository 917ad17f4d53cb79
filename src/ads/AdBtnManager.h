#pragma once
// Every button of the panels that starts a rewarded ad: usable while an ad is ready,
// greyed with its spinner ("FailWait" child) turning while none is.
#include <algorithm>
#include <vector>

#include "core/Singleton.h"
#include "engine/ui/UIButton.h"

namespace pond {

class AdBtnManager : public Singleton<AdBtnManager> {
  public:
    static constexpr char kFailWaitName[] = "FailWait";

    std::vector<engine::Ref<engine::UIButton>> BtnList;

    void Awake() override;
    // Puts every listed button in step with whether a rewarded ad is loaded; a held
    // button stays greyed however the load goes.
    void Refresh(bool loaded);
    // Holds a button greyed (a pause of its own panel), or lets it follow the load again.
    void Hold(const engine::UIButton* btn, bool held);

  private:
    std::vector<const engine::UIButton*> held_;
};

}  // namespace pond
