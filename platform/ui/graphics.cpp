/*
 * Keeps the state of images and labels, and turns a label's text into styled runs and then into a
 * placed layout. The setters drop both caches through changed(), while public fields such as bold
 * or wrap can change unnoticed, so layout() folds them into a key and compares it on each call.
 * runs() feeds layout(), layoutAt() and preferredSize().
 */
#include "platform/ui/graphics.h"

#include <cmath>
#include <functional>

#include "platform/base/log.h"
#include "platform/render/utf8.h"

namespace rot::ui {

void Image::setFillAmount(float amount) {
    // NaN fails both comparisons below and would be stored as it is, so it is caught first.
    if (std::isnan(amount)) {
        log::warning("ui: Image fill amount NaN read as 0");
        amount = 0;
    }
    fillAmount_ = amount < 0 ? 0 : amount > 1 ? 1 : amount;
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void Label::appendChar(char32_t codePoint) {
    gfx::appendUtf8(text_, codePoint);
    changed();
}

void Label::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    changed();
}

void Label::setFontSize(int size) {
    size = gfx::clampFontSize(size);
    if (size == fontSize_) return;
    fontSize_ = size;
    changed();
}

namespace {
size_t mix(size_t seed, size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
size_t hashFloat(float f) {
    return std::hash<float>{}(f);
}
}  // namespace

const std::vector<gfx::TextRun>& Label::runs() const {
    // A size change is also checked here because the base style carries the font size.
    if (!runsValid_ || runsSize_ != fontSize_) {
        gfx::RichStyle base;
        base.color = {color.r, color.g, color.b, 1.0f};  // alpha is applied when drawn
        base.size = fontSize_;
        base.bold = bold;
        base.italic = italic;
        if (richText_)
            runs_ = gfx::parseRichText(text_, base);
        else if (text_.empty())
            runs_.clear();
        else
            runs_ = {gfx::TextRun{text_, base}};
        runsValid_ = true;
        runsSize_ = fontSize_;
    }
    return runs_;
}

// Lays the text out at a trial size without touching the caches of the layout, so layout() can try
// several sizes in turn.
gfx::TextLayout Label::layoutAt(gfx::FontMetrics& metrics, Vec2 size, int fontSize) const {
    gfx::LayoutOptions o;
    o.width = size.x;
    o.height = size.y;
    o.wrap = wrap;
    o.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    const float ax = alignX(alignment), ay = alignYDown(alignment);
    o.hAlign = ax == 0 ? gfx::HAlign::Left : ax == 1 ? gfx::HAlign::Right : gfx::HAlign::Center;
    o.vAlign = ay == 0 ? gfx::VAlign::Top : ay == 1 ? gfx::VAlign::Bottom : gfx::VAlign::Middle;
    if (fontSize == fontSize_) return gfx::layoutText(runs(), metrics, o);
    // Best fit: every size in the markup scales with the label's size.
    std::vector<gfx::TextRun> scaled = runs();
    // Multiplying before the integer division keeps precision: a 48 run in a 24 label tried at 12
    // becomes 48 * 12 / 24 = 24. The max avoids dividing by zero.
    for (gfx::TextRun& r : scaled)
        r.style.size = gfx::clampFontSize(r.style.size * fontSize / std::max(1, fontSize_));
    return gfx::layoutText(scaled, metrics, o);
}

const gfx::TextLayout& Label::layout(gfx::FontMetrics& metrics, Vec2 size) const {
    size_t key = 0;
    // Alpha is left out because the runs are built with alpha 1, so fading a label does not force
    // a new layout.
    for (size_t v : {size_t(alignment), size_t(wrap), size_t(bold), size_t(italic), size_t(bestFit),
                     size_t(bestFitMin), hashFloat(lineSpacing), hashFloat(color.r),
                     hashFloat(color.g), hashFloat(color.b)})
        key = mix(key, v);
    if (key != layoutKey_) runsValid_ = false;  // base style may have changed
    if (layoutValid_ && layoutMetrics_ == &metrics && layoutSize_ == size && key == layoutKey_ &&
        runsValid_)
        return layout_;
    layout_ = layoutAt(metrics, size, fontSize_);
    if (bestFit) {
        // Steps down one size at a time and stops at the first that fits both ways. If none does,
        // the layout at the smallest size tried is kept, and it may overflow.
        for (int s = fontSize_ - 1;
             s >= std::max(1, bestFitMin) && (layout_.size.x > size.x || layout_.size.y > size.y);
             --s)
            layout_ = layoutAt(metrics, size, s);
    }
    layoutValid_ = true;
    layoutMetrics_ = &metrics;
    layoutSize_ = size;
    layoutKey_ = key;
    return layout_;
}

// Measures without alignment or a height limit, and leaves the cached layout alone.
Vec2 Label::preferredSize(gfx::FontMetrics& metrics, float width) const {
    gfx::LayoutOptions o;
    o.width = width > 0 ? width : 0;
    o.wrap = wrap && width > 0;
    o.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    const gfx::TextLayout l = gfx::layoutText(runs(), metrics, o);
    return {l.size.x, l.size.y};
}

}  // namespace rot::ui
