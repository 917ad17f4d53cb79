/*
 * Builds the partner picker, hidden, and gives it one inactive row per entry of the partner table;
 * BuildPartnerItem makes each row and takes its faces from FacePictures.
 */
#include "scenes/SelectPartnerPanelScene.h"

#include <string>

#include "engine/render/Assets.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIImage.h"
#include "partners/PartnerItem.h"
#include "partners/PartnerTable.h"
#include "partners/UISelectPartnerPanel.h"

namespace pond {

using namespace engine;

// The row is left active: a caller that wants it hidden does that itself, as the picker does.
// `index` only ends up in the object's name.
PartnerItem* BuildPartnerItem(Object* parent, int index) {
    PartnerItem* item = PartnerItem::Binding().Build(parent, "PartnerItem" + std::to_string(index));
    item->isItem = true;
    item->faceList = FacePictures(item->face->GetObject());
    return item;
}

// The order is fixed: entry 0 is Fresh, 1 Weary, 2 Tired.
std::vector<TextureRef> FacePictures(const Object* face) {
    std::vector<TextureRef> out;
    for (const char* f : {"Sprites/Icons/Fresh", "Sprites/Icons/Weary", "Sprites/Icons/Tired"})
        out.push_back(Layouts::PictureFor(face, f));
    return out;
}

Object* BuildSelectPartnerPanel(Scene& scene, Object* canvas) {
    (void)scene;
    UISelectPartnerPanel* picker = UISelectPartnerPanel::Binding().Build(canvas);
    picker->rowPitch = Layouts::Value("UISelectPartnerPanel", "Win/ScrollList", "rowPitch");

    // One row per partner of the cast: every owned partner has a row.
    const int rows = (int)PartnerTable::All().size();
    for (int i = 0; i < rows; ++i) {
        PartnerItem* item = BuildPartnerItem(picker->content.get(), i);
        item->GetObject()->SetActive(false);
        // List position and object name agree: partnerItemList[2] is "PartnerItem2".
        picker->partnerItemList.push_back(Ref<PartnerItem>(item));
    }
    picker->GetObject()->SetActive(false);
    return picker->GetObject();
}

}  // namespace pond
