#include "engine/ui/UILabel.h"

#include <algorithm>

#include "engine/render/RenderTarget.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

void UILabel::SetText(std::string text) {
    key_.clear();
    text_ = std::move(text);
}

void UILabel::SetKey(std::string key) {
    key_ = std::move(key);
    version_ = -1;
    Text();
}

const std::string& UILabel::Text() {
    if (key_.empty()) return text_;
    int v = versionHook ? versionHook() : 0;
    if (v != version_) {
        version_ = v;
        text_ = lookupHook ? lookupHook(key_) : key_;
    }
    return text_;
}

int UILabel::ResolvedFontSize(Vec2 rect) {
    const std::string& t = Text();
    if (!bestFit || !measureHook || t.empty()) return fontSize;
    if (t == fitText_ && rect == fitRect_ && fitBase_ == fontSize) return fitSize_;
    TextStyle style{fontSize, color, bold, Script::Auto};
    int size = fontSize;
    for (; size > minFontSize; --size) {
        style.pixelSize = size;
        Vec2 m = measureHook(t, style, wrap ? (int)rect.x : 0);
        if (m.x <= rect.x && m.y <= rect.y) break;
    }
    fitText_ = t;
    fitRect_ = rect;
    fitBase_ = fontSize;
    fitSize_ = std::max(size, std::min(minFontSize, fontSize));
    return fitSize_;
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
    if (!texture_ || t != renderedText_ || !(style == renderedStyle_) ||
        maxWidth != renderedWidth_ || alignment != renderedAlign_) {
        texture_ = renderHook(t, style, maxWidth, alignment);
        renderedText_ = t;
        renderedStyle_ = style;
        renderedWidth_ = maxWidth;
        renderedAlign_ = alignment;
    }
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return;
    float w = texture_->Width() / scale, h = texture_->Height() / scale;
    Rect r = e.local;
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
