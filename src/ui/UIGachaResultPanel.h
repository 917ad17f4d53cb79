#pragma once
// The lucky draw's result: the partner drawn, whether it is new to the pond, a draw again
// for a rewarded ad, and the hire itself on confirmation (new at level 1, or a level up).
#include <vector>

#include "core/Singleton.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIButton;
class UIImage;
class UILabel;
}  // namespace engine

namespace pond {

struct Partner;

class UIGachaResultPanel : public Singleton<UIGachaResultPanel> {
  public:
    // Its fields and buttons in data/ui/UIGachaResultPanel.json.
    static const engine::LayoutBinding<UIGachaResultPanel>& Binding();

    engine::Ref<engine::Object> win;
    engine::Ref<engine::UIImage> headImg, fullImg, sexImg;
    engine::Ref<engine::UILabel> nameText, mottoText;
    // [0] for a partner whose Sex is true, [1] otherwise.
    std::vector<engine::TextureRef> sexList;
    engine::Ref<engine::Object> newTip, tips;
    engine::Ref<engine::UIButton> confirmBtn;
    engine::Ref<engine::Object> adImg, adBtn;
    Partner* partnerData = nullptr;

    void Result(Partner* data);
    // The draw-again button: a rewarded ad whose reward is ResetGacha.
    void ViewAd();
    // Draws again from the whole cast, free, and shows the new partner.
    void ResetGacha();
    // Hires the partner on show, once per showing.
    void ConfirmGacha();
    void Active();
    void UnActive();

    // The partner drawn uniformly from the cast, owned or not; null for an empty cast.
    static Partner* DrawAny();
};

}  // namespace pond
