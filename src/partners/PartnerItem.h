#pragma once
// One partner's row, in the partner picker and in the partner panel: picture, vitality bar
// and face, status marks, and a button that sends the partner off (picker) or opens its
// details (partner panel).
#include <vector>

#include "core/Types.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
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

class PartnerItem : public engine::Component {
  public:
    // Its fields and buttons in data/ui/PartnerItem.json.
    static const engine::LayoutBinding<PartnerItem>& Binding();
    // Used vitality shares at which the face changes to the next picture.
    static constexpr float kSomeUsed = 0.25f;
    static constexpr float kMuchUsed = 0.75f;

    Partner* partnerData = nullptr;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UIImage> sliderVP;
    engine::Ref<engine::UILabel> nameText;
    engine::Ref<engine::UILabel> fishText, restText, travelText;
    engine::Ref<engine::Object> upIcon;
    engine::Ref<engine::UIImage> face;
    std::vector<engine::TextureRef> faceList;  // little, some and much vitality used
    // Entry 0 always shown; entry k only for the status number k.
    std::vector<engine::Ref<engine::Object>> statusList;
    bool isItem = true;  // a picker row; false in the partner panel
    engine::Ref<engine::UIButton> button;
    // The level and the vitality figures beside the bar.
    engine::Ref<engine::UILabel> levelText, vpText;

    void SelectedItemType(Partner* data);
    void PartnerItemInit();
    void PartnerInit();
    void SelectedStatus();
    void JudgeText(SelectedType value);

    void Move();
    void MoveToSeat();
    void MoveToRest();
    void MoveToTravel();
    void InfoDetail();

    // Where a partner sent to the seat at this position starts walking, in the local space
    // of the partner container.
    static engine::Vec3 InitStart(int index);
    // The face picture for a used share of vitality: 0, 1 or 2.
    static int FaceIndex(float usedShare);
    // The used share of the partner's vitality at its level.
    static float UsedShare(const Partner& p);
};

}  // namespace pond
