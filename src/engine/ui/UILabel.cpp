/*
 * Resolves a label's text from a literal, a key or a source function, picks a font size for it and
 * draws it as a cached texture. Text() is the common entry: sizing, fitting, drawing and
 * describing all go through it, so a language change is picked up wherever the label is used next.
 * Measuring and rendering go through static hooks, and without them the label keeps its base size
 * and draws nothing. Two caches, one for the fitted size and one for the texture, spare repeated
 * work while their inputs hold.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

void UILabel::SetText(std::string text) {
    key_.clear();
    source_ = nullptr;
    text_ = std::move(text);
}

void UILabel::SetKey(std::string key) {
    source_ = nullptr;
    key_ = std::move(key);
    // Forgetting the version makes the Text() call below fetch the new key at once, even though
    // the language has not changed.
    version_ = -1;
    Text();
}

void UILabel::SetSource(std::function<std::string()> source) {
    key_.clear();
    source_ = std::move(source);
    version_ = -1;
    Text();
}

const std::string& UILabel::Text() {
    if (key_.empty() && !source_) return text_;
    int v = versionHook ? versionHook() : 0;
    // Without a version hook the number stays 0, so the text is made once after each SetKey or
    // SetSource. A source takes precedence over a key.
    if (v != version_) {
        version_ = v;
        if (source_)
            text_ = source_();
        else
            text_ = lookupHook ? lookupHook(key_) : key_;
    }
    return text_;
}

namespace {

bool Inside(Vec2 measured, Vec2 rect) {
    // Half a unit of slack keeps rounding in the measurement from counting as overflow.
    return measured.x <= rect.x + 0.5f && measured.y <= rect.y + 0.5f;
}

}  // namespace

int UILabel::FloorSize() const {
    int ratio = static_cast<int>(std::ceil(fontSize * kFitFloor));
    // Size 40 with minimum 12 gives a ratio of 20, so the floor is 20. Size 10 gives max(12, 5) =
    // 12, cut back to 10, so small text is never enlarged and does not shrink.
    return std::min(fontSize, std::max(minFontSize, ratio));
}

int UILabel::ResolvedFontSize(Vec2 rect) {
    const std::string& t = Text();
    if (!bestFit || !measureHook || t.empty()) return fontSize;
    if (t == fitText_ && rect == fitRect_ && fitBase_ == fontSize) return fitSize_;
    TextStyle style{fontSize, color, bold, Script::Auto};
    const int floor = FloorSize();
    int size = fontSize;
    // The floor itself is returned without being measured, so the result may still be too large;
    // Fits reports that case and Draw squeezes it.
    for (; size > floor; --size) {
        style.pixelSize = size;
        if (Inside(measureHook(t, style, wrap ? (int)rect.x : 0), rect)) break;
    }
    fitText_ = t;
    fitRect_ = rect;
    fitBase_ = fontSize;
    fitSize_ = size;
    return fitSize_;
}

bool UILabel::Fits(Vec2 rect) {
    const std::string& t = Text();
    if (t.empty() || !measureHook) return true;
    TextStyle style{ResolvedFontSize(rect), color, bold, Script::Auto};
    return Inside(measureHook(t, style, wrap ? (int)rect.x : 0), rect);
}

void UILabel::Draw(RenderTarget& target, const Canvas::Element& e, Color tint) {
    const std::string& t = Text();
    if (t.empty() || !renderHook || !e.canvas) return;
    // Rendered at the canvas's pixel scale so text stays sharp; the element's own scale
    // and rotation then stretch the bitmap.
    float scale = e.canvas->ScaleFactor();
    int size = ResolvedFontSize({e.local.w, e.local.h});
    TextStyle style{std::max(1, (int)(size * scale + 0.5f)), color, bold, Script::Auto};
    int maxWidth = wrap ? std::max(1, (int)(e.local.w * scale)) : 0;
    // The tint is not part of this comparison because it is applied when the quad is drawn, so
    // fading a label does not render its text again. A missing texture is requested again at the
    // next draw.
    if (!texture_ || t != renderedText_ || !(style == renderedStyle_) ||
        maxWidth != renderedWidth_ || alignment != renderedAlign_) {
        texture_ = renderHook(t, style, maxWidth, alignment);
        renderedText_ = t;
        renderedStyle_ = style;
        renderedWidth_ = maxWidth;
        renderedAlign_ = alignment;
    }
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return;
    // Back from pixels to canvas units, since the element's matrix applies the scale again.
    float w = texture_->Width() / scale, h = texture_->Height() / scale;
    Rect r = e.local;
    // Text that is still too big at the smallest size is squeezed into the rectangle.
    float squeeze = std::min({1.f, r.w / w, r.h / h});
    if (r.w > 0 && r.h > 0 && squeeze < 1.f) {
        w *= squeeze;
        h *= squeeze;
    }
    float x = r.x;
    if (alignment == TextAlign::Center) x = r.x + (r.w - w) / 2;
    if (alignment == TextAlign::Right) x = r.x + r.w - w;
    Rect at{x, r.y + (r.h - h) / 2, w, h};
    // The texture carries the text colour; tint only greys or fades it.
    UIRenderer::DrawQuad(target, e.toScreen, at, texture_.get(), {}, tint);
}

void UILabel::Describe(nlohmann::ordered_json& out) {
    if (!out.contains("text")) out["text"] = Text();
}

}  // namespace engine
