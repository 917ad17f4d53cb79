/*
 * Turns the live canvases of a scene into one flat list of elements, bottom first, and converts
 * between canvas units and screen pixels. Canvases register themselves on construction and leave
 * the list on destruction, so CollectElements starts from that list instead of the scene. It keeps
 * the outermost enabled canvases, puts them in tree order and hands each to a Walker, which passes
 * transform, clip and tint down the tree and files elements into layers. The layers are then
 * sorted and joined. Scale and size are computed afresh from the Camera's static screen size on
 * each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIToggle.h"

namespace engine {

bool Canvas::IsRoot() const {
    Object* p = GetObject()->Parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

// Climbs to the top without stopping at the first hit, so with three nested canvases the outermost
// one wins.
const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (Object* o = GetObject()->Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // A nested canvas takes the root's scale, so its own reference resolution and match settings
    // have no effect.
    if (root != this) return root->ScaleFactor();
    float sw = (float)Camera::screenWidth, sh = (float)Camera::screenHeight;
    // Falling back to 1 also keeps Size from dividing by zero while the screen has no dimensions.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sw <= 0 || sh <= 0) return 1;
    if (fitInside) return std::min(sw / referenceResolution.x, sh / referenceResolution.y);
    // Blending logarithms makes halving and doubling cancel out. With reference 1080x1920, a
    // 540x1920 screen and a match of 0.5, the logs are -1 and 0, the blend is -0.5 and the scale
    // about 0.71; fitInside would give 0.5.
    float lw = std::log2(sw / referenceResolution.x), lh = std::log2(sh / referenceResolution.y);
    return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {(float)Camera::screenWidth / s, (float)Camera::screenHeight / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
    return CanvasToScreenMatrix().Apply(c);
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    return CanvasToScreenMatrix().Inverse().Apply(p);
}

Affine Canvas::CanvasToScreenMatrix() const {
    float s = ScaleFactor();
    // The negative y scale and the screen height offset flip the axis: at scale 2 on a screen 1000
    // high, canvas (10, 20) lands on (20, 960).
    return {s, 0, 0, -s, 0, (float)Camera::screenHeight};
}

Rect ScreenBounds(const Affine& m, Rect r) {
    // Rotation or a flipped axis can make any corner the extreme one, so four corners are
    // transformed, not two.
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Without the clamp, spans 0..10 and 20..30 would give a width of -10; they give 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

namespace {

struct Layer {
    int order;
    std::vector<Canvas::Element> elements;
};

struct Walker {
    std::vector<Layer> layers;
    const Canvas* root = nullptr;
    Affine canvasToScreen;

    struct Frame {
        Rect rect;        // layout rectangle, canvas units
        Vec2 pivotAt;     // pivot point, canvas units
        Affine toCanvas;  // pivot space to canvas
        bool clipped;
        Rect clip;
        Color tint;
    };

    void Visit(Object* o, const Frame& parent, int layer) {
        if (!o->ActiveSelf()) return;
        if (auto* c = o->GetComponent<Canvas>()) {
            if (!c->enabled()) return;
            if (c->overrideSorting) {
                // The nested canvas and its subtree leave the parent's layer for a new one. Layers
                // are passed by index because this push may move the vector's storage.
                layers.push_back({c->sortingOrder, {}});
                layer = (int)layers.size() - 1;
            }
        }
        Frame f;
        f.rect = RectTransform::RectOf(o, parent.rect);
        Vec2 pv = RectTransform::PivotOf(o);
        f.pivotAt = {f.rect.x + pv.x * f.rect.w, f.rect.y + pv.y * f.rect.h};
        // The offset is pivot to pivot, since the parent's matrix already works in its pivot
        // space: pivots at (540, 960) and (540, 1060) give a move of (0, 100). Rotation and scale
        // then turn around the element's own pivot.
        f.toCanvas = parent.toCanvas * Affine::TRS(f.pivotAt - parent.pivotAt, o->localRotation,
                                                   {o->localScale.x, o->localScale.y});
        f.clipped = parent.clipped;
        f.clip = parent.clip;
        f.tint = parent.tint;
        Emit(o, f, layer);
        Descend(o, f, layer);
    }

    // Changes the tint in the caller's frame, so the children visited by Descend inherit it.
    void Emit(Object* o, Frame& f, int layer) {
        if (auto* b = o->GetComponent<UIButton>(); b && b->enabled() && !b->interactable)
            f.tint = f.tint * b->disabledTint;
        if (auto* t = o->GetComponent<UIToggle>(); t && t->enabled() && !t->interactable)
            f.tint = f.tint * t->disabledTint;
        Canvas::Element e;
        e.object = o;
        e.toScreen = canvasToScreen * f.toCanvas;
        e.local = RectTransform::PivotRect(o, f.rect);
        e.clipped = f.clipped;
        e.clip = f.clip;
        e.tint = f.tint;
        e.canvas = root;
        layers[layer].elements.push_back(e);
    }

    // Runs after Emit, so a scroll list's own rectangle clips its descendants but not the list
    // itself.
    void Descend(Object* o, Frame& f, int layer) {
        if (auto* s = o->GetComponent<UIScrollList>(); s && s->enabled()) {
            Rect view =
                ScreenBounds(canvasToScreen * f.toCanvas, RectTransform::PivotRect(o, f.rect));
            f.clip = f.clipped ? Intersect(f.clip, view) : view;
            f.clipped = true;
        }
        for (Object* ch : o->Children()) Visit(ch, f, layer);
    }

    // Bypasses Visit: the root object is given the full canvas as its rectangle, and its own
    // layout and overrideSorting are not consulted.
    void Root(Object* o, const Canvas* c) {
        root = c;
        canvasToScreen = c->CanvasToScreenMatrix();
        layers.push_back({c->sortingOrder, {}});
        Vec2 size = c->Size();
        Frame f;
        f.rect = {0, 0, size.x, size.y};
        f.pivotAt = size / 2;
        f.toCanvas = Affine::TRS(f.pivotAt, 0, {1, 1});
        f.clipped = false;
        f.tint = Color{};
        Emit(o, f, (int)layers.size() - 1);
        Descend(o, f, (int)layers.size() - 1);
    }
};

// Every canvas alive, so that finding the interfaces never walks the world's objects.
std::vector<Canvas*>& LiveCanvases() {
    // Never destroyed: canvases torn down at exit still take themselves off.
    static auto* live = new std::vector<Canvas*>;
    return *live;
}

// Sibling indices from the scene's roots down: sorting by it gives tree order.
std::vector<int> TreePath(const Object* o) {
    std::vector<int> path;
    // Paths compare lexicographically, so {0} comes before {0, 2}, which comes before {1}: parents
    // first, then siblings in order.
    for (; o; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

Canvas::Canvas() {
    LiveCanvases().push_back(this);
}

Canvas::~Canvas() {
    auto& live = LiveCanvases();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<Canvas::Element> Canvas::CollectElements(const Scene& scene) {
    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (Canvas* c : LiveCanvases()) {
        Object* o = c->GetObject();
        if (!o || o->GetScene() != &scene || !c->enabled() || !o->ActiveInHierarchy()) continue;
        // A canvas inside another belongs to that one's walk.
        bool nested = false;
        // Disabled ancestors count too, so a canvas inside a disabled one does not surface as a
        // root of its own.
        for (Object* p = o->Parent(); p && !nested; p = p->Parent())
            nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested) roots.push_back({TreePath(o), c});
    }
    std::sort(roots.begin(), roots.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Walker w;
    for (auto& [path, c] : roots) w.Root(c->GetObject(), c);
    // Stability keeps layers of equal order as the walk created them, which is tree order.
    std::stable_sort(w.layers.begin(), w.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<Element> out;
    for (auto& l : w.layers) out.insert(out.end(), l.elements.begin(), l.elements.end());
    return out;
}

}  // namespace engine
