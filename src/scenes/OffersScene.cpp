/*
 * Builds the windows that offer a reward for watching an ad and connects their buttons to the ad
 * code. CheckOffersLayouts goes first: it proves that the nodes and tier numbers are present and
 * in range, so BuildOffers can read and convert them without tests of its own. BuildOffers then
 * creates each window hidden, puts its watch button on the AdBtnManager's list and gives the
 * GoogleAdManager one reaction per kind of offer, which calls back into the window. The ad
 * managers, the GameManager and the bag window have to be made earlier, since whatever is absent
 * is passed over.
 */
#include "ads/AdBtnManager.h"
#include "ads/FailWait.h"
#include "ads/GoogleAdManager.h"
#include "ads/UIAddCoinPanel.h"
#include "ads/UIAutoPickUp.h"
#include "ads/UIGetTicketPanel.h"
#include "ads/UISupportPanel.h"
#include "ads/UIViewAdPanel.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "fish/UIBagPanel.h"
#include "scenes/Subsystems.h"
#include "ui/UIMain.h"

namespace pond {

using namespace engine;

namespace {

constexpr char kCoinPanel[] = "UIAddCoinPanel";
// The keys tested for presence on each tier; the range table in CheckOffersLayouts and the reads
// in BuildOffers name the same three, so a new key goes in all of these places.
const char* const kTierValues[] = {"targetCount", "rewardCount", "isCoin"};

// Tiers count from 0 in code and from 1 in the layout: index 0 gives "Win/Tier1".
std::string TierPath(int i) {
    return "Win/Tier" + std::to_string(i + 1);
}

// Every watch button goes on the ad buttons' register, its spinner turning while no ad is
// ready.
void RegisterAdButton(UIButton* btn) {
    // A null button or a missing register is simply ignored, so callers may pass the result of a
    // lookup untested.
    auto* list = AdBtnManager::Instance();
    if (!btn || !list) return;
    // The spinner is optional: a button without that child is still put on the list.
    if (Object* wait = btn->GetObject()->Find(AdBtnManager::kFailWaitName))
        wait->AddComponent<FailWait>();
    list->BtnList.push_back(Ref<UIButton>(btn));
}

// A missing node is Require's concern; a node without a UIButton gives null, which
// RegisterAdButton accepts.
UIButton* ButtonAt(const std::string& layout, Object* root, const std::string& path) {
    return Layouts::Require(layout, root, path)->GetComponent<UIButton>();
}

template <class P>
P* Hidden(Object* canvas) {
    // Binds the window's fields before hiding it, so the caller gets a complete but inactive
    // window.
    P* p = P::Binding().Build(canvas);
    p->GetObject()->SetActive(false);
    return p;
}

}  // namespace

std::string CheckOffersLayouts() {
    // Presence is settled before the range loop below, because that loop reads the same values
    // with Layouts::Value.
    std::vector<std::string> checks = {
        AdTask::Binding().Check(),           UIAddCoinPanel::Binding().Check(),
        UIViewAdPanel::Binding().Check(),    UIAutoPickUp::Binding().Check(),
        UIGetTicketPanel::Binding().Check(), UISupportPanel::Binding().Check()};
    for (int i = 0; i < UIAddCoinPanel::kTierCount; ++i)
        for (const char* key : kTierValues)
            checks.push_back(Layouts::CheckValue(kCoinPanel, TierPath(i), key));
    for (const std::string& e : checks)
        if (!e.empty()) return e;
    // A tier pays on a day's count from 1 on, a whole amount.
    for (int i = 0; i < UIAddCoinPanel::kTierCount; ++i) {
        // isCoin is held to 0 or 1, since a whole number between those limits can be nothing else.
        const struct {
            const char* key;
            float low, high;
        } ranges[] = {{"targetCount", 1, 1000}, {"rewardCount", 0, 1e9f}, {"isCoin", 0, 1}};
        for (const auto& r : ranges) {
            float v = Layouts::Value(kCoinPanel, TierPath(i), r.key);
            // Written as a negated "inside" test so that NaN fails too. The range comes first, so
            // the cast only sees numbers an int can hold, up to 1e9; then 2.5 becomes 2 and is
            // refused because 2 differs from 2.5.
            if (!(v >= r.low && v <= r.high) || v != float(int(v)))
                return Layouts::FileOf(kCoinPanel) + ": " + TierPath(i) + "/values." + r.key +
                       ": must be a whole number from " + std::to_string(int(r.low)) + " to " +
                       std::to_string(int(r.high));
        }
    }
    return "";
}

void BuildOffers(Scene& scene, Object* canvas) {
    // May be null; the windows are still built then, and only the reactions at the end are left
    // out.
    auto* ads = GoogleAdManager::Instance();

    auto* coin = Hidden<UIAddCoinPanel>(canvas);
    for (int i = 0; i < UIAddCoinPanel::kTierCount; ++i) {
        Object* node = Layouts::Require(kCoinPanel, coin->GetObject(), TierPath(i));
        auto* t = node->AddComponent<AdTask>();
        // The tier nodes already belong to the coin window, so AdTask is added to them and bound
        // in place instead of being built from a layout of its own.
        AdTask::Binding().Bind(*t, node);
        t->panel = coin;
        // The cast loses nothing on checked data, as CheckOffersLayouts lets only whole numbers
        // through.
        t->targetCount = int(Layouts::Value(kCoinPanel, TierPath(i), "targetCount"));
        t->rewardCount = int(Layouts::Value(kCoinPanel, TierPath(i), "rewardCount"));
        t->isCoin = Layouts::Value(kCoinPanel, TierPath(i), "isCoin") != 0;
        auto* icon = Layouts::Require("AdTask", node, "Icon")->GetComponent<UIImage>();
        icon->sprite = Layouts::PictureFor(
            icon->GetObject(), t->isCoin ? "Sprites/Icons/Coin" : "Sprites/Icons/Ticket");
        Layouts::Require("AdTask", node, "Reward")
            ->GetComponent<UILabel>()
            ->SetText(Common::GetStrByIntger(t->rewardCount));
        RegisterAdButton(t->adbtn.get());
        // Tiers are appended in index order, so adTaskList[0] is the task on Win/Tier1.
        coin->adTaskList.push_back(Ref<AdTask>(t));
    }

    auto* income = Hidden<UIViewAdPanel>(canvas);
    RegisterAdButton(income->doubleBtn.get());

    auto* pick = Hidden<UIAutoPickUp>(canvas);
    // The pick-up widget on the screen's edge opens the offer.
    if (Object* widget = canvas->Find("PickUpWidget"))
        if (auto* btn = widget->GetComponent<UIButton>())
            btn->AddListener([] {
                if (auto* m = UIMain::Instance()) m->OpenPickUp();
            });
    RegisterAdButton(ButtonAt("UIAutoPickUp", pick->GetObject(), "Win/ViewAd"));
    // The GameManager gets this window's time label in addition to the one on the pick-up widget,
    // which was bound as timeText when the canvas was filled.
    if (auto* gm = GameManager::Instance()) gm->detailTimeText = pick->timeText;

    auto* tickets = Hidden<UIGetTicketPanel>(canvas);
    tickets->Init();
    RegisterAdButton(ButtonAt("UIGetTicketPanel", tickets->GetObject(), "Win/ViewAd"));

    auto* support = Hidden<UISupportPanel>(canvas);
    // The caption is made from kTickets, so the layout's own text for this node does not matter.
    Layouts::Require("UISupportPanel", support->GetObject(), "Win/Amount")
        ->GetComponent<UILabel>()
        ->SetText("+ " + std::to_string(UISupportPanel::kTickets));
    RegisterAdButton(ButtonAt("UISupportPanel", support->GetObject(), "Win/ViewAd"));

    // The bag's double sale.
    auto bags = scene.FindAll<UIBagPanel>();
    // Without a bag window no button is registered, and the DoubleSell reaction below holds an
    // empty Ref and does nothing.
    UIBagPanel* bag = bags.empty() ? nullptr : bags.front();
    if (bag) RegisterAdButton(bag->adBtn.get());

    // The offers' rewards, answered by the windows that made them.
    if (ads) {
        // Each reaction keeps its window as a Ref and tests it when called, because the ad may end
        // long after this function has returned.
        ads->SetReaction(AdType::AddCoin, [p = Ref<UIAddCoinPanel>(coin)] {
            if (p) p->BeginCDTime();
        });
        ads->SetReaction(AdType::DoubleIncome, [p = Ref<UIViewAdPanel>(income)] {
            if (p) p->GetReward(true);
        });
        ads->SetReaction(AdType::GetTickets, [p = Ref<UIGetTicketPanel>(tickets)] {
            if (p) p->GetTickets();
        });
        ads->SetReaction(AdType::DoubleSell, [p = Ref<UIBagPanel>(bag)] {
            if (p) p->SellFish(true);
        });
        ads->SetReaction(AdType::Support, [p = Ref<UISupportPanel>(support)] {
            if (p) p->GetTickets();
        });
    }

    // Both counts come from static functions, so these read-outs work without holding a window.
    DebugState::Register("adCount",
                         [] { return nlohmann::ordered_json(UIAddCoinPanel::TodayCount()); });
    DebugState::Register("getTicketCount",
                         [] { return nlohmann::ordered_json(UIGetTicketPanel::StoredCount()); });
}

}  // namespace pond
