/*
 * Keeps one press in shared static state and advances it with each Process call, from button down
 * through hold or drag to release. FindControl climbs from the top element under the pointer to
 * the button or toggle that owns it, and the hit test is repeated while a control is held.
 * Crossing the drag threshold inside a list drops the control, so a press never ends as both a
 * click and a scroll. Reset clears the state after a release.
 */
#include "engine/ui/UIEventSystem.h"

#include <cmath>

#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHoleMask.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIToggle.h"

namespace engine {

namespace {

struct PressState {
    Ref<Object> pressed;  // the top-most element under the press
    Ref<UIButton> button;
    Ref<UIToggle> toggle;
    Ref<UIScrollList> list;
    Vec2 pressAt, last;
    bool held = false;
    bool dragging = false;
};

PressState& State() {
    static PressState s;
    return s;
}

// Scroll lists and hole masks take hits without a raycastTarget flag, so an empty spot in a list
// can still start a drag.
bool TakesHits(const Object* o) {
    if (auto* i = o->GetComponent<UIImage>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* l = o->GetComponent<UILabel>(); l && l->enabled() && l->raycastTarget) return true;
    if (auto* s = o->GetComponent<UIScrollList>(); s && s->enabled()) return true;
    if (auto* h = o->GetComponent<UIHoleMask>(); h && h->enabled()) return true;
    return false;
}

bool Hits(const Canvas::Element& e, Vec2 p) {
    if (e.clipped && (e.clip.w <= 0 || e.clip.h <= 0 || !e.clip.Contains(p))) return false;
    const Affine& m = e.toScreen;
    // A zero determinant has no inverse, so this must come before Inverse().
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;  // scaled to nothing
    Vec2 q = m.Inverse().Apply(p);
    // A hole mask takes a press only where it blocks.
    if (auto* h = e.object->GetComponent<UIHoleMask>(); h && h->enabled() && !h->Blocks(q))
        return false;
    return e.local.Contains(q);
}

// The nearest control at or above o: the one a press on o belongs to.
void FindControl(Object* o, UIButton*& button, UIToggle*& toggle) {
    button = nullptr;
    toggle = nullptr;
    for (; o; o = o->Parent()) {
        // A disabled control is passed over and the climb goes on, but a button that is merely not
        // interactable still stops it, so the press does not reach a control above. On one object
        // a button wins over a toggle.
        if (auto* b = o->GetComponent<UIButton>(); b && b->enabled()) {
            button = b;
            return;
        }
        if (auto* t = o->GetComponent<UIToggle>(); t && t->enabled()) {
            toggle = t;
            return;
        }
    }
}

UIScrollList* FindList(Object* o) {
    for (; o; o = o->Parent())
        if (auto* s = o->GetComponent<UIScrollList>(); s && s->enabled()) return s;
    return nullptr;
}

Object* TopHit(const Scene& scene, Vec2 p) {
    auto hits = UIEventSystem::RaycastAll(scene, p);
    return hits.empty() ? nullptr : hits.front();
}

// Whether the pointer at p is over the control the press went to.
bool OverPressedControl(const Scene& scene, Vec2 p) {
    auto& s = State();
    UIButton* b;
    UIToggle* t;
    FindControl(TopHit(scene, p), b, t);
    // The null checks keep a miss from matching an empty reference.
    return (b && b == s.button.get()) || (t && t == s.toggle.get());
}

void SetPressedLook(bool on) {
    if (auto* b = State().button.get()) b->SetPressed(on);
}

float ScaleOf(const UIScrollList* l) {
    auto* c = l->GetObject()->GetComponentInParent<Canvas>();
    return c ? c->ScaleFactor() : 1;
}

}  // namespace

std::vector<Object*> UIEventSystem::RaycastAll(Vec2 p) {
    Scene* s = SceneManager::Current();
    return s ? RaycastAll(*s, p) : std::vector<Object*>{};
}

std::vector<Object*> UIEventSystem::RaycastAll(const Scene& scene, Vec2 p) {
    auto elements = Canvas::CollectElements(scene);
    std::vector<Object*> out;
    // Walked backwards because the elements come in drawing order, the last one on top.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (TakesHits(it->object) && Hits(*it, p)) out.push_back(it->object);
    return out;
}

bool UIEventSystem::IsPointerOverUI() {
    Scene* s = SceneManager::Current();
    return s && IsPointerOverUI(*s);
}

bool UIEventSystem::IsPointerOverUI(const Scene& scene) {
    return TopHit(scene, Input::mousePosition()) != nullptr;
}

void UIEventSystem::Process() {
    if (Scene* s = SceneManager::Current()) Process(*s);
}

void UIEventSystem::Reset() {
    // Must come first: the assignment below drops the button whose look is being cleared.
    SetPressedLook(false);
    State() = PressState{};
}

Object* UIEventSystem::PressedObject() {
    auto& s = State();
    return s.held ? s.pressed.get() : nullptr;
}

void UIEventSystem::Process(Scene& scene) {
    auto& s = State();
    Vec2 p = Input::mousePosition();

    if (float wheel = Input::mouseScrollDelta(); wheel != 0)
        if (UIScrollList* list = FindList(TopHit(scene, p))) {
            // Wheel up shows what lies above (or to the left).
            float d = wheel * list->wheelStep;
            list->ScrollBy(list->vertical ? Vec2{0, -d} : Vec2{d, 0});
        }

    if (Input::GetMouseButtonDown()) {
        Reset();
        // Set even when nothing was hit; PressedObject then returns null and the release only
        // resets.
        s.held = true;
        s.pressAt = s.last = p;
        Object* top = TopHit(scene, p);
        s.pressed = top;
        UIButton* b;
        UIToggle* t;
        FindControl(top, b, t);
        s.button = b;
        s.toggle = t;
        s.list = FindList(top);
        SetPressedLook(true);
    }

    if (!s.held) return;

    if (UIScrollList* list = s.list.get()) {
        // At the default threshold of 12, travel of (9, 8) pixels is about 12.04 and starts a
        // drag, while (6, 8) is 10 and stays a press.
        if (!s.dragging && Vec2::Distance(p, s.pressAt) > dragThreshold) {
            // The press turns into a scroll: whatever control it was on lets go unclicked.
            s.dragging = true;
            SetPressedLook(false);
            s.button = nullptr;
            s.toggle = nullptr;
        }
        if (s.dragging) {
            // The pointer moves in screen pixels and the list scrolls in canvas units: at scale 2,
            // a move of 10 pixels along y becomes -5.
            float k = ScaleOf(list);
            Vec2 d = p - s.last;
            list->ScrollBy({d.x / k, -d.y / k});
        }
    }
    // Updated during the whole press, not just in a drag, so the first drag step covers one frame
    // of movement and the list does not jump by the distance since the press.
    s.last = p;

    bool released = Input::GetMouseButtonUp();
    if (!released) {
        if (s.button) SetPressedLook(OverPressedControl(scene, p));
        return;
    }
    if (!s.dragging && (s.button || s.toggle) && OverPressedControl(scene, p)) {
        if (auto* b = s.button.get()) {
            // Cleared before the click, so listeners find the button unpressed.
            SetPressedLook(false);
            b->Click();
        } else if (auto* t = s.toggle.get()) {
            t->Click();
        }
    }
    Reset();
}

}  // namespace engine
