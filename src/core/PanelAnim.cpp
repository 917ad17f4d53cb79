/*
 * Both functions kill the frame's running tweens before touching its scale, so a new opening or
 * closing does not compete with the previous one.
 */
#include "core/PanelAnim.h"

#include "engine/platform/Audio.h"
#include "engine/tween/Tweens.h"

namespace pond::PanelAnim {

using namespace engine;

void Open(Object* panel, Object* win, bool animate, bool fromZero) {
    Audio::PlaySound("Active", 1);
    if (win) {
        Tweens::Kill(win);
        if (animate) {
            if (fromZero) win->localScale = {0, 0, 1};
            Tweens::Scale(win, 1.0f, 0.5f).SetEase(Ease::OutBack);
        } else
            win->localScale = Vec3::One();
    }
    if (panel) panel->SetActive(true);
}

void Close(Object* panel, Object* win, float seconds) {
    Audio::PlaySound("UnActive", 1);
    if (!win) {
        if (panel) panel->SetActive(false);
        return;
    }
    Tweens::Kill(win);
    // The tween outlives this call, so its callback holds a Ref and tests it, which skips a panel
    // destroyed during the shrink.
    Ref<Object> p(panel);
    Tweens::Scale(win, 0.0f, seconds).SetEase(Ease::InBack).OnComplete([p] {
        if (p) p->SetActive(false);
    });
}

}  // namespace pond::PanelAnim
