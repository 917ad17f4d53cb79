#pragma once
// One item's row in the item picker of a place (isItem) or in the stock list: its picture and
// how many are in stock, and in the picker the buttons that put it on the place or take it
// off. The row's object bears the item's English name.
#include <string>

#include "core/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace pond {

class CollectionSelectItem : public engine::Component {
  public:
    // Its fields and buttons in data/ui/CollectionSelectItem.json.
    static const engine::LayoutBinding<CollectionSelectItem>& Binding();

    bool isItem = true;

    // Reads the stock count and shows the row when it has something to show.
    void Init();
    // true: the item stands on the place (the take-off button); false: it may be put there.
    void ChangeBtn(bool use);
    void UseCollection();
    void RemoveCollection();

    void SetType(CollectionType type) { collectionType = type; }
    CollectionType Type() const { return collectionType; }
    int Num() const { return num; }
    const std::string& Name() const;

    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UILabel> numText;
    engine::Ref<engine::UIButton> useBtn, usedBtn;

  private:
    CollectionType collectionType = CollectionType::Food;
    int num = 0;
};

}  // namespace pond
