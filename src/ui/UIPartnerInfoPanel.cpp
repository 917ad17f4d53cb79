/*
 * Shows one partner's figures and status, and carries out level-ups, recalls and the early end of
 * a rest. Active stores the partner and opens the window; OnEnable then fills it, InfoInit with
 * the figures and upgrade offer, SelectedStatus with vitality, face and status marks. Actions
 * change the shared Partner record itself, so afterwards the window, the row or the partner panel
 * is refreshed. Level-up prices are indexed by the partner's current level.
 */
#include "ui/UIPartnerInfoPanel.h"

#include "ads/GoogleAdManager.h"
#include "core/Common.h"
#include "core/DataFile.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/render/Assets.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "facilities/Rest.h"
#include "partners/FishPartnersMrg.h"
#include "partners/Partner.h"
#include "partners/PartnerControl.h"
#include "partners/PartnerItem.h"
#include "ui/UIPartnerPanel.h"

namespace pond {

using namespace engine;

// The four status objects are listed in the order SelectedStatus relies on: the position in the
// list is the numeric value of Status.
const LayoutBinding<UIPartnerInfoPanel>& UIPartnerInfoPanel::Binding() {
    static const auto b =
        LayoutBinding<UIPartnerInfoPanel>("UIPartnerInfoPanel")
            .Field("Win", &UIPartnerInfoPanel::win)
            .Field("Win/Header/NameText", &UIPartnerInfoPanel::nameText)
            .Field("Win/Portrait/Icon", &UIPartnerInfoPanel::icon)
            .Field("Win/Portrait/LevelText", &UIPartnerInfoPanel::levelText)
            .List({"Win/Portrait/Status0", "Win/Portrait/Status1", "Win/Portrait/Status2",
                   "Win/Portrait/Status3"},
                  &UIPartnerInfoPanel::statusList)
            .Field("Win/Portrait/Face", &UIPartnerInfoPanel::face)
            .Field("Win/Portrait/VPBack/VPImg", &UIPartnerInfoPanel::VPImg)
            .Field("Win/Figures/Skill/SkillText", &UIPartnerInfoPanel::skillText)
            .Field("Win/Figures/Skill/SkillUpText", &UIPartnerInfoPanel::skillUpText)
            .Field("Win/Figures/Income/IncomeText", &UIPartnerInfoPanel::incomeText)
            .Field("Win/Figures/Income/IncomeUpText", &UIPartnerInfoPanel::incomeUpText)
            .Field("Win/Figures/VP/VPText", &UIPartnerInfoPanel::VPText)
            .Field("Win/Figures/VP/VPUpText", &UIPartnerInfoPanel::VPUpText)
            .Field("Win/DescText", &UIPartnerInfoPanel::descText)
            .Field("Win/UpgradeLevel", &UIPartnerInfoPanel::upgradeBtn)
            .Field("Win/UpgradeLevel/TicketText", &UIPartnerInfoPanel::ticketText)
            .Field("Win/UpgradeCountText", &UIPartnerInfoPanel::upgradeCountText)
            .Field("Win/LevelMax", &UIPartnerInfoPanel::levelMax)
            .Field("Win/OpenBackPanel", &UIPartnerInfoPanel::backBtn)
            .Field("Win/GuideRestComplete", &UIPartnerInfoPanel::restComplete)
            .Field("Win/ViewAd", &UIPartnerInfoPanel::viewAd)
            .Field("Win/UnActive", &UIPartnerInfoPanel::close)
            .Field("BackPanel", &UIPartnerInfoPanel::backPanel)
            .Field("BackPanel/Box/AskText", &UIPartnerInfoPanel::askText)
            .Button("Win/UnActive", &UIPartnerInfoPanel::UnActive)
            .Button("Win/UpgradeLevel", &UIPartnerInfoPanel::UpgradeLevel)
            .Button("Win/OpenBackPanel", &UIPartnerInfoPanel::OpenBackPanel)
            .Button("Win/GuideRestComplete", &UIPartnerInfoPanel::GuideRestComplete)
            .Button("Win/ViewAd", &UIPartnerInfoPanel::ViewAd)
            .Button("BackPanel/Box/ConfirmRecall", &UIPartnerInfoPanel::ConfirmRecall)
            .Button("BackPanel/Box/CloseBackPanel", &UIPartnerInfoPanel::CloseBackPanel);
    return b;
}

namespace {

constexpr char kTicketFile[] = "/partnerlevels.json";
constexpr char kTicketField[] = "upgradeTicketList";

// A local static is created on first use, so the table exists however early it is asked for.
std::vector<int>& TicketTable() {
    static std::vector<int> t;
    return t;
}

void Show(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}
// For a component reference it is the owning object that is switched, so the whole element appears
// or goes. Empty references are passed over, here and in Write.
template <class C>
void Show(const Ref<C>& c, bool on) {
    if (c) c->GetObject()->SetActive(on);
}
template <class C>
void Write(const Ref<C>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string PerMinute(int coins) {
    return std::to_string(coins) + " /m";
}

}  // namespace

// Reads the prices into a local list and replaces the table only when all of them are valid, so a
// failed load leaves the earlier prices in place. The error pointer must not be null, as it is
// written on failure.
bool UIPartnerInfoPanel::LoadTickets(const std::string& dataDir, std::string* error) {
    DataReader r(dataDir + kTicketFile);
    nlohmann::json doc;
    // Indices 0 to 11: one price for every level a partner can be at.
    const nlohmann::json* list = r.Open(&doc) ? r.List(doc, "", kTicketField, 0, 12) : nullptr;
    std::vector<int> read;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const auto& v = (*list)[i];
        // The type is tested first because reading a number from text would throw. 0 and 1000000
        // pass; -1, 2.5 and "3" are refused.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
            r.Fail(DataReader::At(kTicketField, i), "must be a whole number from 0 to 1000000");
            break;
        }
        read.push_back(v.get<int>());
    }
    // A file that would not open or a bad list leaves list null, skips the loop and ends up here
    // as well.
    if (!list || r.Failed()) {
        *error = r.Error();
        return false;
    }
    TicketTable() = std::move(read);
    return true;
}

const std::vector<int>& UIPartnerInfoPanel::Tickets() {
    return TicketTable();
}

// The reaction looks the window up when the reward arrives instead of holding on to this one, so
// it can be registered early and does nothing if the window is gone.
void UIPartnerInfoPanel::ListenSkipRest() {
    if (auto* ads = GoogleAdManager::Instance())
        ads->SetReaction(AdType::SkipRest, [] {
            if (auto* info = UIPartnerInfoPanel::Instance()) info->GuideRestComplete();
        });
}

// Opening and closing ------------------------------------------------------------------

void UIPartnerInfoPanel::Active(Partner* data) {
    // The partner is stored before the window opens, since filling reads it. Whether it was
    // already shown has to be noted before Open as well, because afterwards it is active either
    // way.
    GetObject()->localScale = Vec3::One();
    partnerData = data;
    const bool wasShown = GetObject()->ActiveSelf();
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide);
    // Already on show, the window is refilled for the partner asked for.
    if (wasShown) OnEnable();
}

void UIPartnerInfoPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

// The recall question is put away first, so one left open for the last partner does not greet the
// next.
void UIPartnerInfoPanel::OnEnable() {
    if (backPanel) backPanel->SetActive(false);
    InfoInit();
    SelectedStatus();
}

// Filling -------------------------------------------------------------------------------

void UIPartnerInfoPanel::InfoInit() {
    if (!partnerData) return;
    const Partner& p = *partnerData;
    if (icon) icon->sprite = Assets::Sprite(p.Image);
    Write(nameText, Common::PartnerName(p));
    Write(levelText, std::to_string(p.Level));
    // The record keeps the base skill and the level is added for display: base 5 at level 3 shows
    // 8, and the upgrade preview below shows 9.
    Write(skillText, std::to_string(p.Skill + p.Level));
    Write(descText, Common::PartnerDes(p));
    Write(incomeText, PerMinute(FishPartnersMrg::UpgradeIncome(p.Level, p.Income)));
    Write(VPText, std::to_string(FishPartnersMrg::UpgradeMaxVP(p.Level, p.MaxVP)));

    // -1 marks a level without a price. It can't be mistaken for a real one, as loading refuses
    // negative prices, and 0 remains a valid free upgrade.
    const int price =
        p.Level >= 0 && p.Level < (int)upgradeTicketList.size() ? upgradeTicketList[p.Level] : -1;
    // The offer is made only to a free partner below the top level whose next step has a price;
    // one at work, resting or travelling sees just the current figures.
    if (p.Level >= FishPartnersMrg::kTopLevel || p.Status != Status::Free || price < 0) {
        HideUpgrade(true);
    } else {
        // Level-ups done out of all there are.
        std::string count = "(";
        count += std::to_string(FishPartnersMrg::kTopLevel - 1);
        count += " / ";
        count += std::to_string(p.Level - 1);
        Write(upgradeCountText, count + ")");
        Write(skillUpText, std::to_string(p.Skill + p.Level + 1));
        Write(incomeUpText, PerMinute(FishPartnersMrg::UpgradeIncome(p.Level + 1, p.Income)));
        Write(VPUpText, std::to_string(FishPartnersMrg::UpgradeMaxVP(p.Level + 1, p.MaxVP)));
        HideUpgrade(false);
        // The price shown is the one the level-up charges.
        Write(ticketText, std::to_string(price));
        // Having exactly the price is enough: 20 tickets buy an upgrade costing 20. This is only
        // as fresh as the last fill, so UpgradeLevel tests the balance again.
        if (upgradeBtn) upgradeBtn->interactable = GameManager::totalTicket >= price;
    }

    // During the tutorial a resting partner's window can only end the rest; any other
    // partner's window still closes.
    const bool resting = p.Status == Status::Rest;
    // A resting partner shows only restComplete during the tutorial, and close with viewAd after
    // it. A partner that is not resting shows close alone of the three.
    Show(close, GameManager::isCompletedGuide || !resting);
    Show(restComplete, !GameManager::isCompletedGuide && resting);
    Show(viewAd, GameManager::isCompletedGuide && resting);
}

void UIPartnerInfoPanel::HideUpgrade(bool isHide) {
    Show(skillUpText, !isHide);
    Show(incomeUpText, !isHide);
    Show(VPUpText, !isHide);
    Show(upgradeBtn, !isHide);
    Show(upgradeCountText, !isHide);
    // Depends on the level and not on isHide: a working partner below the top has its offer hidden
    // but must not be marked as finished.
    Show(levelMax, partnerData && partnerData->Level >= FishPartnersMrg::kTopLevel);
}

// Does nothing without a partner, like InfoInit. A level-up refills only InfoInit's part, so what
// is set here stays as it was until the window is filled anew.
void UIPartnerInfoPanel::SelectedStatus() {
    if (!partnerData) return;
    const Partner& p = *partnerData;
    const float r = PartnerItem::UsedShare(p);
    // As in the rows, the bar reads as the vitality left.
    if (VPImg) VPImg->SetFillAmount(1 - r);
    const int f = PartnerItem::FaceIndex(r);
    // An index past the end of the list keeps the present face.
    if (face && f < (int)faceList.size()) face->sprite = faceList[f];
    // Only a partner at work or on a trip can be called back.
    Show(backBtn, p.Status == Status::Working || p.Status == Status::Travel);
    for (int i = 0; i < (int)statusList.size(); ++i) Show(statusList[i], i == (int)p.Status);
}

// Actions -------------------------------------------------------------------------------

void UIPartnerInfoPanel::UpgradeLevel() {
    if (!partnerData) return;
    Partner& p = *partnerData;
    if (p.Level < 0 || p.Level >= (int)upgradeTicketList.size()) return;
    // Taken before the level-up, because the level is the index: afterwards the same line would
    // give the price of the next step.
    const int price = upgradeTicketList[p.Level];
    if (GameManager::totalTicket < price) {
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Ticket"});
        return;
    }
    // TicketCount takes a change, so a price of 20 goes in as -20. Paying comes before InfoInit,
    // which decides from the new balance whether the button can be pressed again.
    GameManager::TicketCount(-price);
    if (auto* roster = FishPartnersMrg::Instance()) roster->LevelUp(&p);
    InfoInit();
    // The row it was opened from shows the new level at once.
    PartnerItem* row = partnerPanel ? partnerPanel->selectedPartnerItem.get() : nullptr;
    // The selected row may belong to another partner, when the window was opened by other means
    // than a row; then it is left alone.
    if (row && row->partnerData == &p) row->SelectedItemType(&p);
}

void UIPartnerInfoPanel::OpenBackPanel() {
    // A trip called off costs what it cost: the question says so.
    const bool away = partnerData && partnerData->Status == Status::Travel;
    // The label is given a text key, not the text itself. Without a partner the ordinary question
    // is asked.
    if (askText) askText->SetKey(away ? "InfoRecallAskTravel" : "InfoRecallAsk");
    Show(backPanel, true);
}

void UIPartnerInfoPanel::CloseBackPanel() {
    Show(backPanel, false);
}

// A trip is ended on the record and needs no control, while a working partner is sent off its seat
// through its control. Any other status changes nothing, but the question and the window still
// close.
void UIPartnerInfoPanel::ConfirmRecall() {
    if (!partnerData) return;
    Partner& p = *partnerData;
    auto* roster = FishPartnersMrg::Instance();
    PartnerControl* control = roster ? roster->Find(p.Name_en) : nullptr;
    if (p.Status == Status::Travel) {
        // The trip ends without a return; what it cost stays spent.
        p.Status = Status::Free;
        // The saved entry goes together with the status, or the save would still hold a trip for a
        // partner that is free.
        SaveValues::DeleteKey(SaveKeys::PartnerTravel(p.Name_en));
    } else if (p.Status == Status::Working && control) {
        control->LeaveSeat();
    }
    CloseBackPanel();
    // The partner panel is told after the status has changed, so that it works from the new state.
    if (partnerPanel) partnerPanel->PartnerBack();
    UnActive();
}

// Serves both the tutorial's button and the reward of the ad that skips a rest. It closes the
// window first, then ends the rest of the partner last shown; partnerData outlives the closing, so
// it can still be used.
void UIPartnerInfoPanel::GuideRestComplete() {
    UnActive();
    if (!partnerData) return;
    auto* roster = FishPartnersMrg::Instance();
    PartnerControl* control = roster ? roster->Find(partnerData->Name_en) : nullptr;
    // A partner that is not in a rest place has no sitRest, and there is nothing to end.
    if (control && control->sitRest) control->sitRest->CompletedRest();
    if (!GameManager::isCompletedGuide)
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"RestComplete"});
    Show(restComplete, false);
    // An ad's reward can arrive with the partner panel closed, and then it is not refreshed.
    if (partnerPanel && partnerPanel->GetObject()->ActiveSelf()) partnerPanel->PartnerBack();
}

// Only starts the ad. The rest ends in the reaction, so ListenSkipRest has to have run beforehand.
void UIPartnerInfoPanel::ViewAd() {
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::SkipRest);
}

}  // namespace pond
