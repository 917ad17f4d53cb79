/*
 * Runs the collector's trade, from the talk to the sale. Enabling the window calls
 * CollectorSellInit, which returns the view to the talk and lets RecoveryPrice load or draw the
 * offer; ContinueTrade then reveals it and ConfirmSell exchanges one item for coins. The members
 * info and price carry the offer between these steps, so RecoveryPrice must fill them before a
 * sale can go through. The item's name is stored under a key for the day, and its presence decides
 * whether the stored price is read at all.
 */
#include "travel/UICollectorSell.h"

#include <string>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "travel/CollectionInfoList.h"
#include "travel/CollectionStock.h"
#include "travel/Collector.h"

namespace pond {

using namespace engine;

namespace {
constexpr float kWinSeconds = 0.5f;
}

const LayoutBinding<UICollectorSell>& UICollectorSell::Binding() {
    static const auto b = LayoutBinding<UICollectorSell>("UICollectorSell")
                              .Field("Talk", &UICollectorSell::talk)
                              .Field("Win", &UICollectorSell::win)
                              .Field("Win/Icon", &UICollectorSell::icon)
                              .Field("Win/PriceText", &UICollectorSell::priceText)
                              .Button("Talk/ContinueTrade", &UICollectorSell::ContinueTrade)
                              .Button("Talk/UnActive", &UICollectorSell::UnActive)
                              .Button("Win/UnActive", &UICollectorSell::UnActive)
                              .Button("Win/ConfirmSell", &UICollectorSell::ConfirmSell);
    return b;
}

void UICollectorSell::Active() {
    Audio::PlaySound("Active", 1);
    GetObject()->SetActive(true);
}

void UICollectorSell::CollectorSellInit() {
    if (win) {
        // The offer is hidden by scale 0, not by deactivating it, and ContinueTrade grows it back
        // to 1. A tween left from an earlier opening would go on changing the scale, so it is
        // killed first.
        Tweens::Kill(win.get());
        win->localScale = {0, 0, 1};
    }
    if (talk) talk->SetActive(true);
    RecoveryPrice();
}

void UICollectorSell::RecoveryPrice() {
    auto* list = CollectionInfoList::Instance();
    if (!list || list->collectionList.empty()) return;
    const std::string dayKey = SaveKeys::DayKey(SaveKeys::RecoveryPrice, Clocks::Trusted().Now());
    const CollectionInfo* wanted = nullptr;
    if (SaveValues::HasKey(dayKey)) {
        wanted = list->Find(SaveValues::GetString(dayKey));
        price = SaveValues::GetInt(SaveKeys::Recovery, 0);
    }
    // A stored name the catalogue no longer has is drawn again, as on a new day; so is a
    // price no draw for that item gives (a damaged one could take coins for the sale).
    const auto drawable = [&](const CollectionInfo& item) {
        // The bounds are cut to whole coins in the same way as the draw below. For a base price of
        // 100, stored prices from 80 to 150 pass, while 79 or 151 is drawn again.
        return price > 0 && price >= int(kMinFactor * float(item.Price)) &&
               price <= int(kMaxFactor * float(item.Price));
    };
    if (!wanted || !drawable(*wanted)) {
        // The wanted item comes from the first kCollectorItems entries, or from the whole list
        // when it is shorter.
        const int n =
            (int)std::min(CollectionInfoList::kCollectorItems, list->collectionList.size());
        // An item already found for today is kept when its price fails the test; then just the
        // price is drawn anew.
        if (!wanted) wanted = &list->collectionList[Random::Main().Range(0, n)];
        SaveValues::SetString(dayKey, wanted->Name_en);
        const float f = Random::Main().Range(kMinFactor, kMaxFactor);
        price = int(f * float(wanted->Price));
        SaveValues::SetInt(SaveKeys::Recovery, price);
    }
    // ConfirmSell works on this copy, so the sale concerns the same item and price that the window
    // shows.
    info = *wanted;
    if (icon) icon->sprite = Layouts::PictureFor(icon->GetObject(), info.Icon);
    if (priceText) priceText->SetText(std::to_string(price));
}

void UICollectorSell::ContinueTrade() {
    if (talk) talk->SetActive(false);
    if (win) {
        Tweens::Kill(win.get());
        Tweens::Scale(win.get(), 1.0f, kWinSeconds).SetEase(Ease::OutBack);
    }
}

void UICollectorSell::ConfirmSell() {
    // One sale a day, however fast the taps come while the window closes.
    if (info.Name_en.empty() || Collector::CameToday()) return;
    const int count = CollectionStock::Count(info.Name_en);
    if (count <= 0) {
        // With none in stock the sale ends before coins, stock or the day's mark change, so the
        // player can still sell later that day.
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"Collection"});
        return;
    }
    GameManager::CoinCount(price);
    CollectionStock::Set(info.Name_en, count - 1);
    Common::AddRecordProgress(RecordType::TradeRecord, price);
    UnActive();
    // He has what he came for: home until tomorrow.
    Collector::MarkToday();
    Collector* c = collector ? collector.get() : Collector::Instance();
    if (c) c->Move(true);
}

void UICollectorSell::UnActive() {
    PanelAnim::Close(GetObject(), win.get(), kWinSeconds);
}

}  // namespace pond
