#pragma once
// The ticket offer: tickets for an ad, a few more each time, the amount kept in the save.
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UILabel.h"

namespace pond {

class UIGetTicketPanel : public Singleton<UIGetTicketPanel> {
  public:
    static constexpr int kMinRise = 1;
    static constexpr int kMaxRise = 3;
    static const engine::LayoutBinding<UIGetTicketPanel>& Binding();

    engine::Ref<engine::Object> win;
    engine::Ref<engine::UILabel> countText;
    int getTicketCount = 0;

    void Active();
    void UnActive();
    void Init();
    void ViewAd();
    // The reward: pays the offer and raises the next one.
    void GetTickets();

    // The amount the next ad pays, as stored.
    static int StoredCount();
};

}  // namespace pond
