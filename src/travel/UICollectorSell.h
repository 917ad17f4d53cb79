#pragma once
// The collector's trade window: his talk first, then the item he wants today and what he
// pays for it. The wanted item and the price are drawn once a day and kept all that day.
#include "core/Singleton.h"
#include "engine/scene/Object.h"
#include "travel/CollectionInfo.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIImage;
class UILabel;
}  // namespace engine

namespace pond {

class Collector;

class UICollectorSell : public Singleton<UICollectorSell> {
  public:
    // The price is the item's base price times a factor drawn in this range.
    static constexpr float kMinFactor = 0.8f;
    static constexpr float kMaxFactor = 1.5f;

    static const engine::LayoutBinding<UICollectorSell>& Binding();

    engine::Ref<engine::Object> talk;
    engine::Ref<engine::Object> win;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UILabel> priceText;
    engine::Ref<Collector> collector;

    void Active();
    void CollectorSellInit();
    void RecoveryPrice();
    void ContinueTrade();
    void ConfirmSell();
    void UnActive();

    int Price() const { return price; }
    const CollectionInfo& Info() const { return info; }

    void OnEnable() override { CollectorSellInit(); }

  private:
    int price = 0;
    CollectionInfo info;
};

}  // namespace pond
