#pragma once
// The automatic pick-up offer: ten minutes of drops picked up by themselves for an ad.
#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UILabel.h"

namespace pond {

class UIAutoPickUp : public Singleton<UIAutoPickUp>,
                     public Tool::IEventListener<Tool::QuicklyPickEvent> {
  public:
    static const engine::LayoutBinding<UIAutoPickUp>& Binding();

    engine::Ref<engine::Object> win;
    // The game state writes the remaining time here while pick-up runs.
    engine::Ref<engine::UILabel> timeText;

    void Active();
    void UnActive();
    void ViewAd();
    // A pick-up period has begun: the offer is taken.
    void OnEvent(Tool::QuicklyPickEvent) override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pond
