/*
 * Decides which ad buttons can be pressed from the load state and a list of held buttons; Hold
 * only edits that list, so its effect shows at the next Refresh.
 */
#include "ads/AdBtnManager.h"

namespace pond {

using namespace engine;

void AdBtnManager::Awake() {
    if (!_instance) _instance = Ref<AdBtnManager>(this);
}

void AdBtnManager::Refresh(bool loaded) {
    for (const auto& ref : BtnList) {
        UIButton* btn = ref.get();
        if (!btn) continue;
        btn->interactable = loaded && std::find(held_.begin(), held_.end(), btn) == held_.end();
        if (Object* wait = btn->GetObject()->Find(kFailWaitName)) wait->SetActive(!loaded);
    }
}

void AdBtnManager::Hold(const UIButton* btn, bool held) {
    // Erasing first keeps a button listed at most once, so a single release undoes repeated holds.
    std::erase(held_, btn);
    if (held) held_.push_back(btn);
}

}  // namespace pond
