/*
 * Shows a drawn partner and turns the player's confirmation into a hire. Result stores the
 * partner, fills the card and calls Active, which plays the opening; ConfirmGacha gives the stored
 * partner to FishPartnersMrg and closes the panel. ResetGacha shrinks the window and sends a new
 * draw through Result, so the partner stored last is the one hired. Opening, redraw and closing
 * all animate the window's scale, so each kills the running tween first.
 */
#include "ui/UIGachaResultPanel.h"

#include "ads/GoogleAdManager.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Random.h"
#include "engine/render/Assets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIGachaResultPanel>& UIGachaResultPanel::Binding() {
    static const auto b = LayoutBinding<UIGachaResultPanel>("UIGachaResultPanel")
                              .Field("Win", &UIGachaResultPanel::win)
                              .Field("Win/FullImg", &UIGachaResultPanel::fullImg)
                              .Field("Win/Card/HeadImg", &UIGachaResultPanel::headImg)
                              .Field("Win/Card/NameText", &UIGachaResultPanel::nameText)
                              .Field("Win/Card/SexImg", &UIGachaResultPanel::sexImg)
                              .Field("Win/Card/MottoText", &UIGachaResultPanel::mottoText)
                              .Field("Win/NewTip", &UIGachaResultPanel::newTip)
                              .Field("Win/Tips", &UIGachaResultPanel::tips)
                              .Field("Win/ConfirmGacha", &UIGachaResultPanel::confirmBtn)
                              .Field("Win/ViewAd", &UIGachaResultPanel::adBtn)
                              .Field("Win/ViewAd/AdImg", &UIGachaResultPanel::adImg)
                              .Button("Win/ConfirmGacha", &UIGachaResultPanel::ConfirmGacha)
                              .Button("Win/ViewAd", &UIGachaResultPanel::ViewAd)
                              .Button("Win/UnActive", &UIGachaResultPanel::UnActive);
    return b;
}

// Draws from the whole cast, partners already hired included. The result is null without a
// manager, with an empty cast or for an empty slot, so callers must check it.
Partner* UIGachaResultPanel::DrawAny() {
    auto* mrg = FishPartnersMrg::Instance();
    if (!mrg || mrg->partnerList.empty()) return nullptr;
    const auto& pool = mrg->partnerList;
    auto& pick = pool[Random::Main().Below((uint32_t)pool.size())];
    return pick ? pick->partnerData : nullptr;
}

void UIGachaResultPanel::Result(Partner* data) {
    if (!data) return;
    partnerData = data;
    if (headImg) headImg->sprite = Assets::Sprite(data->Head);
    if (fullImg) fullImg->sprite = Assets::Sprite(data->Image);
    if (nameText) nameText->SetText(Common::PartnerName(*data));
    if (mottoText) mottoText->SetText(Common::PartnerMotto(*data));
    // Needs exactly two pictures, the first for a true Sex and the second for a false one; with
    // another count the picture stays as it was.
    if (sexImg && sexList.size() == 2) sexImg->sprite = sexList[data->Sex ? 0 : 1];
    // A partner hired before has its level stored under its name.
    const bool seen = SaveValues::HasKey(data->Name_en);
    if (tips) tips->SetActive(seen);
    if (newTip) newTip->SetActive(!seen);
    // During the tutorial the advertisement button is hidden.
    if (adBtn) adBtn->SetActive(GameManager::isCompletedGuide);
    // ConfirmGacha switches the button off, so a newly shown partner has to switch it on again.
    if (confirmBtn) confirmBtn->interactable = true;
    Active();
}

void UIGachaResultPanel::ViewAd() {
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::Gacha);
}

void UIGachaResultPanel::ResetGacha() {
    // The new partner is drawn before the window shrinks, so if there is none the present one
    // simply stays on show.
    Partner* next = DrawAny();
    if (!next || !win) return;
    Tweens::Kill(win.get());
    // The callback runs half a second later and must be able to tell whether the panel still
    // exists.
    Ref<UIGachaResultPanel> self(this);
    Tweens::Scale(win.get(), 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete([self, next] {
        if (self) self->Result(next);
    });
}

void UIGachaResultPanel::ConfirmGacha() {
    // The button's own state serves as the lock: a second tap while the window closes must not
    // hire the partner twice.
    if (confirmBtn && !confirmBtn->interactable) return;
    if (confirmBtn) confirmBtn->interactable = false;
    if (auto* mrg = FishPartnersMrg::Instance()) mrg->CreateNewPartner(partnerData);
    UnActive();
    if (!GameManager::isCompletedGuide)
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ConfirmHire"});
}

void UIGachaResultPanel::Active() {
    Audio::PlaySound("Result", 1);
    if (win) {
        Tweens::Kill(win.get());
        // UnActive leaves the window at scale zero, so the tutorial branch, which plays no tween,
        // has to restore full size itself.
        if (GameManager::isCompletedGuide) {
            win->localScale = {0, 0, 1};
            Tweens::Scale(win.get(), 1.0f, 0.5f).SetEase(Ease::OutBack);
        } else
            win->localScale = Vec3::One();
    }
    GetObject()->SetActive(true);
    if (adImg) {
        Tweens::Kill(adImg.get());
        adImg->localScale = {0, 0, 1};
        Tweens::Scale(adImg.get(), 1.0f, 1.0f);
    }
}

void UIGachaResultPanel::UnActive() {
    Audio::PlaySound("UnActive", 1);
    // The closing callback captures these references instead of this, so it can still run if the
    // component goes away during the tween.
    Ref<Object> panel(GetObject());
    Ref<Object> ad = adImg;
    // Without a window there is no tween whose end could hide the panel, so it is hidden at once.
    if (!win) {
        panel->SetActive(false);
        return;
    }
    Tweens::Kill(win.get());
    // The panel is deactivated only when the shrinking ends, so the animation stays visible to its
    // last frame.
    Tweens::Scale(win.get(), 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete([panel, ad] {
        if (ad) ad->localScale = {0, 0, 1};
        if (panel) panel->SetActive(false);
    });
}

}  // namespace pond
