// The UI graphics: images, raw images and text labels. A graphic draws into its object's rect and,
// when it is a ray-cast target, makes the object hittable by pointers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/render/rich_text.h"
#include "platform/render/text_layout.h"
#include "platform/ui/ui_types.h"

namespace rot::ui {

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    // Multiplied into color when drawn; widgets (a button's pressed look) set it.
    Color stateTint{1, 1, 1, 1};
    bool raycastTarget = true;
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top,
// 3 left (where the filled sector starts).
using FillOrigin = int;

// A sprite by name (drawn from the sprite library; a name with no image gets its placeholder) or,
// with no sprite name, a flat colour.
class Image : public Graphic {
  public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    // Fits the sprite into the rect keeping its width-to-height ratio.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0 (with a log line).
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

// A texture by name, stretched over the rect and tinted by color.
class RawImage : public Graphic {
  public:
    std::string texture;
};

// Text in the object's rect, with an optional rich-text subset (<color>, <size>, <b>, <i>;
// malformed markup draws as written). Not a ray-cast target unless raycastTarget is set.
class Label : public Graphic {
  public:
    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Appends one code point (invalid ones as U+FFFD).
    void appendChar(char32_t codePoint);

    bool richText() const { return richText_; }
    void setRichText(bool on);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);  // clamped to the font's range
    bool bold = false;
    bool italic = false;
    Align alignment = Align::TopLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Best fit: the largest size in bestFitMin..fontSize that fits the rect.
    bool bestFit = false;
    int bestFitMin = 10;

    // The styled runs of the text (parsed once per change).
    const std::vector<gfx::TextRun>& runs() const;
    // The text laid out in a box of `size` canvas units (cached while nothing changes).
    const gfx::TextLayout& layout(gfx::FontMetrics& metrics, Vec2 size) const;
    // The size the text needs: with wrap, within `width`; unbounded when width <= 0.
    Vec2 preferredSize(gfx::FontMetrics& metrics, float width) const;

  private:
    void changed() { runsValid_ = layoutValid_ = false; }
    gfx::TextLayout layoutAt(gfx::FontMetrics& metrics, Vec2 size, int fontSize) const;

    std::string text_;
    bool richText_ = true;
    int fontSize_ = 24;

    mutable bool runsValid_ = false;
    mutable std::vector<gfx::TextRun> runs_;
    mutable int runsSize_ = 0;
    mutable bool layoutValid_ = false;
    mutable gfx::TextLayout layout_;
    mutable Vec2 layoutSize_;
    mutable const gfx::FontMetrics* layoutMetrics_ = nullptr;
    mutable size_t layoutKey_ = 0;
};

}  // namespace rot::ui
