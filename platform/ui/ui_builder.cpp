/*
 * Builds ready-made UI objects in code. Apart from canvas, which creates a root object, the
 * builders create a child of the given parent, position it through place, add components and wire
 * them together; compound controls are assembled from the image and label builders. Toggle and
 * slider receive their parts and starting value before the caller's listener is added, so building
 * them does not call it.
 */
#include "platform/ui/ui_builder.h"

#include <algorithm>
#include <cmath>

namespace rot::ui {

namespace {
// Zero alpha: an Image in this colour gives an object an area for pointer hits without showing
// anything.
const Color kClear{1, 1, 1, 0};
const Color kButtonGrey{0.85f, 0.85f, 0.85f, 1};
const Color kDark{0.15f, 0.15f, 0.15f, 1};

GameObject& child(GameObject& parent, std::string name, const Placement& placement) {
    GameObject& o = parent.engine().create(std::move(name), &parent);
    place(o, placement);
    return o;
}
}  // namespace

// Where the anchors meet, size is the object's own size. On a stretched axis it is added to the
// parent's span, so a negative size insets the object.
void place(GameObject& o, const Placement& p) {
    RectTransform& r = o.rect();
    const int a = static_cast<int>(p.anchor);
    // Relies on the nine point anchors coming first in the enum, row by row from the top left.
    // Value 5 gives x = 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5, the middle of the right edge. The
    // pivot takes the same point, so position {0, 0} sits flush with that edge or corner.
    if (a <= static_cast<int>(Anchor::BottomRight)) {
        const Vec2 point{float(a % 3) * 0.5f, 1 - float(a / 3) * 0.5f};
        r.anchorMin = r.anchorMax = r.pivot = point;
    } else {
        switch (p.anchor) {
            case Anchor::StretchTop:
                r.anchorMin = {0, 1};
                r.anchorMax = {1, 1};
                r.pivot = {0.5f, 1};
                break;
            case Anchor::StretchMiddle:
                r.anchorMin = {0, 0.5f};
                r.anchorMax = {1, 0.5f};
                r.pivot = {0.5f, 0.5f};
                break;
            case Anchor::StretchBottom:
                r.anchorMin = {0, 0};
                r.anchorMax = {1, 0};
                r.pivot = {0.5f, 0};
                break;
            case Anchor::StretchLeft:
                r.anchorMin = {0, 0};
                r.anchorMax = {0, 1};
                r.pivot = {0, 0.5f};
                break;
            case Anchor::StretchCenter:
                r.anchorMin = {0.5f, 0};
                r.anchorMax = {0.5f, 1};
                r.pivot = {0.5f, 0.5f};
                break;
            case Anchor::StretchRight:
                r.anchorMin = {1, 0};
                r.anchorMax = {1, 1};
                r.pivot = {1, 0.5f};
                break;
            // Any remaining value spans the parent on both axes.
            default:
                r.anchorMin = {0, 0};
                r.anchorMax = {1, 1};
                r.pivot = {0.5f, 0.5f};
                break;
        }
    }
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
}

GameObject& canvas(Engine& engine, std::string name, Vec2 referenceResolution, int sortOrder) {
    GameObject& o = engine.create(std::move(name));
    Canvas& c = o.add<Canvas>();
    c.referenceResolution = referenceResolution;
    c.sortOrder = sortOrder;
    o.rect().stretch();
    return o;
}

GameObject& panel(GameObject& parent, std::string name, const Placement& placement) {
    return child(parent, std::move(name), placement);
}

GameObject& panel(GameObject& parent, std::string name, const Placement& placement, Color color) {
    GameObject& o = child(parent, std::move(name), placement);
    o.add<Image>().color = color;
    return o;
}

Image& image(GameObject& parent, std::string name, std::string sprite, const Placement& placement,
             Color color) {
    Image& img = child(parent, std::move(name), placement).add<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    return img;
}

Spinner& spinner(GameObject& parent, std::string name, const Placement& placement, Color color) {
    GameObject& ring = child(parent, std::move(name), placement);
    Spinner& s = ring.add<Spinner>();
    s.color = color;
    // Taken from placement.size, not the laid-out rect, so a stretched placement with a zero size
    // yields dots of no size. For 100 x 100 the radius is 38 and a dot 19 wide, reaching 47.5 from
    // the centre and so staying inside the half side of 50.
    const float radius = std::min(placement.size.x, placement.size.y) * 0.38f;
    const float dot = radius * 0.5f;
    for (int k = 0; k < Spinner::kDots; ++k) {
        // Starts at a quarter turn, the top, and goes down in angle, so the dots run clockwise:
        // dot 2 of 8 is at the right. Spinner steps through them in this order.
        const float a = 1.5707963f - 6.2831853f * static_cast<float>(k) / Spinner::kDots;
        Image& d = image(
            ring, "dot" + std::to_string(k), "spinnerDot",
            at(Anchor::Center, {radius * std::cos(a), radius * std::sin(a)}, {dot, dot}), color);
        // Keeps the dots from taking pointer hits.
        d.raycastTarget = false;
        s.dots.push_back(&d);
    }
    return s;
}

RawImage& rawImage(GameObject& parent, std::string name, std::string texture,
                   const Placement& placement, Color color) {
    RawImage& img = child(parent, std::move(name), placement).add<RawImage>();
    img.texture = std::move(texture);
    img.color = color;
    return img;
}

Label& label(GameObject& parent, std::string name, std::string text, int fontSize, Align alignment,
             const Placement& placement) {
    Label& l = child(parent, std::move(name), placement).add<Label>();
    l.setText(std::move(text));
    l.setFontSize(fontSize);
    l.alignment = alignment;
    return l;
}

Button& button(GameObject& parent, std::string name, std::string caption,
               std::function<void()> onClick, const Placement& placement, int fontSize) {
    GameObject& o = child(parent, std::move(name), placement);
    Image& bg = o.add<Image>();
    bg.color = kButtonGrey;
    Button& b = o.add<Button>();
    b.targetGraphic = &bg;
    b.onClick.addListener(std::move(onClick));
    // A press that hits the caption still reaches the Button, because events go to the nearest
    // ancestor with a handler.
    Label& l = label(o, "Caption", std::move(caption), fontSize, Align::Center);
    l.color = kDark;
    return b;
}

Button& imageButton(GameObject& parent, std::string name, std::string sprite,
                    const Placement& placement, Color color) {
    Image& bg = image(parent, std::move(name), std::move(sprite), placement, color);
    // The Button shares the image's object, and adding a click listener is left to the caller.
    Button& b = bg.gameObject().add<Button>();
    b.targetGraphic = &bg;
    return b;
}

Toggle& toggle(GameObject& parent, std::string name, std::string caption, bool isOn,
               const Placement& placement, std::function<void(bool)> onChange) {
    GameObject& o = child(parent, std::move(name), placement);
    o.add<Image>().color = kClear;  // the whole row takes the click
    // The box and caption are sized from the row height, so a placement without a positive height,
    // such as a stretched one, falls back to 40.
    const float h = placement.size.y > 0 ? placement.size.y : 40;
    Image& box = image(o, "Box", "", at(Anchor::Left, {0, 0}, {h, h}), kButtonGrey);
    Image& mark = image(box.gameObject(), "Checkmark", "", fill(h * 0.2f), kDark);
    // The caption's inset and shift combine to clear the box: with h = 40 it is 48 narrower than
    // the row and moved right by 24, so it starts at 48 and ends at the row's right edge.
    label(o, "Caption", std::move(caption), int(h * 0.7f), Align::Left,
          {Anchor::Stretch, {h * 0.6f, 0}, {-h * 1.2f, 0}});
    Toggle& t = o.add<Toggle>();
    t.targetGraphic = &box;
    t.checkmark = &mark;
    // Set after the checkmark is assigned and before the listener is added, so the starting state
    // is not reported as a change.
    t.setIsOn(isOn, false);
    t.onValueChanged.addListener(std::move(onChange));
    return t;
}

Slider& slider(GameObject& parent, std::string name, float min, float max, float value,
               const Placement& placement, std::function<void(float)> onChange) {
    GameObject& o = child(parent, std::move(name), placement);
    o.add<Image>().color = kClear;
    image(o, "Background", "", fill(), {0.3f, 0.3f, 0.3f, 1});
    Image& fillImage = image(o, "Fill", "", fill(), {0.35f, 0.65f, 0.95f, 1});
    const float h = placement.size.y > 0 ? placement.size.y : 30;
    // As wide as the slider is high, and centred on its anchors. Slider later moves only the
    // anchors, so this width stays.
    Image& handle = image(o, "Handle", "", {Anchor::StretchCenter, {0, 0}, {h, 0}}, kButtonGrey);
    Slider& s = o.add<Slider>();
    // Both parts must be assigned before setRange and setValue, which position them through their
    // anchors.
    s.fillRect = fillImage.gameObject().handle();
    s.handleRect = handle.gameObject().handle();
    s.targetGraphic = &handle;
    // The range goes before the value: against the default 0..1, a value of 50 would be clamped to
    // 1.
    s.setRange(min, max);
    s.setValue(value, false);
    s.onValueChanged.addListener(std::move(onChange));
    return s;
}

InputField& inputField(GameObject& parent, std::string name, std::string placeholder,
                       const Placement& placement, int characterLimit, int fontSize) {
    GameObject& o = child(parent, std::move(name), placement);
    o.add<Image>().color = {1, 1, 1, 1};
    // The text and the placeholder use the same inset, size and alignment, so the hint appears
    // just where typing will.
    Label& text = label(o, "Text", "", fontSize, Align::Left, fill(8));
    text.color = kDark;
    text.wrap = false;
    // Typed text is shown as plain text, not read as markup.
    text.setRichText(false);
    Label& hint = label(o, "Placeholder", std::move(placeholder), fontSize, Align::Left, fill(8));
    hint.color = {0.5f, 0.5f, 0.5f, 1};
    hint.italic = true;
    hint.wrap = false;
    InputField& f = o.add<InputField>();
    f.textComponent = &text;
    f.placeholder = &hint;
    f.characterLimit = characterLimit;
    return f;
}

ScrollList scrollList(GameObject& parent, std::string name, const Placement& placement,
                      float spacing, bool vertical) {
    GameObject& o = child(parent, std::move(name), placement);
    // Gives the list a hit area between the rows as well, so drags and the wheel work there.
    o.add<Image>().color = kClear;
    // The nesting matters: the mask on the viewport clips, the content inside it moves, and the
    // ScrollRect sits on the outer object, where it receives events from rows that have no drag or
    // scroll handler of their own.
    GameObject& viewport = child(o, "Viewport", fill());
    viewport.add<RectMask>();
    Placement contentPlace = vertical ? Placement{Anchor::StretchTop, {0, 0}, {0, 0}}
                                      : Placement{Anchor::StretchLeft, {0, 0}, {0, 0}};
    GameObject& content = child(viewport, "Content", contentPlace);
    if (vertical) {
        // Width follows the viewport through the anchors, while height comes from the fitter. The
        // top pivot makes the content grow downwards as rows are added.
        content.rect().pivot = {0, 1};
        content.rect().anchorMin = {0, 1};
        content.rect().anchorMax = {1, 1};
        auto& g = content.add<VerticalLayoutGroup>();
        g.spacing = spacing;
        content.add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    } else {
        content.rect().pivot = {0, 1};
        auto& g = content.add<HorizontalLayoutGroup>();
        g.spacing = spacing;
        auto& fit = content.add<ContentSizeFitter>();
        fit.horizontalFit = ContentSizeFitter::Fit::PreferredSize;
        // The fitter's default fits the height, which has to be switched off here because the
        // anchors already stretch the content to the viewport's height.
        fit.verticalFit = ContentSizeFitter::Fit::Unconstrained;
    }
    ScrollRect& s = o.add<ScrollRect>();
    s.vertical = vertical;
    s.horizontal = !vertical;
    s.viewport = viewport.handle();
    s.content = content.handle();
    return {s, content};
}

JoystickParts joystickParts(GameObject& parent, std::string name, const Placement& area,
                            float backgroundSize, float handleSize) {
    GameObject& o = child(parent, std::move(name), area);
    // The whole area takes the press, not just the visible disc; the two images below are
    // therefore left out of ray casts.
    o.add<Image>().color = kClear;
    Image& bg =
        image(o, "Background", "", at(Anchor::Center, {0, 0}, {backgroundSize, backgroundSize}),
              {1, 1, 1, 0.35f});
    bg.raycastTarget = false;
    // A child of the background, so it moves along when the background is repositioned, and its
    // position is an offset from the background's centre.
    Image& handle = image(bg.gameObject(), "Handle", "",
                          at(Anchor::Center, {0, 0}, {handleSize, handleSize}), {1, 1, 1, 0.7f});
    handle.raycastTarget = false;
    return {o, bg.gameObject().handle(), handle.gameObject().handle()};
}

}  // namespace rot::ui
