/*
 * Keeps the toggles of a set exclusive by switching members through their Apply, and finds the
 * active one by asking each in the order they joined.
 */
#include "engine/ui/UIToggleGroup.h"

#include <algorithm>

#include "engine/ui/UIToggle.h"

namespace engine {

UIToggle* UIToggleGroup::ActiveToggle() const {
    for (auto& t : toggles_)
        if (t && t->IsOn()) return t.get();
    return nullptr;
}

void UIToggleGroup::NotifyOn(UIToggle* on) {
    for (auto& t : toggles_)
        if (t && t.get() != on) t->Apply(false, true);
}

void UIToggleGroup::EnsureValid() {
    if (allowSwitchOff || ActiveToggle()) return;
    for (auto& t : toggles_)
        if (t) {
            t->Apply(true, true);
            return;
        }
}

void UIToggleGroup::Add(UIToggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<UIToggle>(t)) == toggles_.end())
        toggles_.push_back(t);
}

void UIToggleGroup::Remove(UIToggle* t) {
    // References to toggles that no longer exist are dropped along the way.
    std::erase_if(toggles_, [t](const Ref<UIToggle>& r) { return !r || r.get() == t; });
}

}  // namespace engine
