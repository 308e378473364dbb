/*
 * Works out a component's role bits with one dynamic_cast per role, then remembers them by dynamic
 * type, so later components of the same type cost only a short search.
 */
#include "platform/ui/component_kinds.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"

namespace rot::ui::kinds {

namespace {
uint32_t compute(const Component& c) {
    uint32_t k = 0;
    // The tests are independent, not a chain: an Image gets both kGraphic and kImage, so callers
    // can ask for the base role or the exact one.
    if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<const Image*>(&c)) k |= kImage;
    if (dynamic_cast<const RawImage*>(&c)) k |= kRawImage;
    if (dynamic_cast<const Label*>(&c)) k |= kLabel;
    if (dynamic_cast<const LayoutGroup*>(&c)) k |= kLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) k |= kFitter;
    if (dynamic_cast<const CanvasGroup*>(&c)) k |= kCanvasGroup;
    if (dynamic_cast<const RectMask*>(&c)) k |= kRectMask;
    if (dynamic_cast<const ScrollRect*>(&c)) k |= kScrollRect;
    if (dynamic_cast<const LayoutElement*>(&c)) k |= kLayoutElement;
    return k;
}
}  // namespace

uint32_t of(const Component& c) {
    // Shared by all callers and unlocked, which is why calls must stay on one thread.
    static std::vector<std::pair<const std::type_info*, uint32_t>> cache;
    const std::type_info* t = &typeid(c);
    for (const auto& [type, bits] : cache)
        if (type == t) return bits;
    const uint32_t bits = compute(c);
    cache.emplace_back(t, bits);
    return bits;
}

}  // namespace rot::ui::kinds
