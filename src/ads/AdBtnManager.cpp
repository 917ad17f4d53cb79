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
        btn->interactable = loaded;
        if (Object* wait = btn->GetObject()->Find(kFailWaitName)) wait->SetActive(!loaded);
    }
}

}  // namespace pond
