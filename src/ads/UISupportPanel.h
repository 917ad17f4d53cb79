#pragma once
// A one-time offer of tickets for an ad, opened by the main screen a while after a start.
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"

namespace pond {

class UISupportPanel : public Singleton<UISupportPanel> {
  public:
    static constexpr int kTickets = 50;
    static const engine::LayoutBinding<UISupportPanel>& Binding();

    engine::Ref<engine::Object> win;

    void Active();
    void UnActive();
    void ViewAd();
    // The reward: pays once and marks the offer taken for good.
    void GetTickets();
};

}  // namespace pond
