// Which UI roles a component plays, looked up once per dynamic type: the layout pass and drawing
// visit every component of every element each frame, and a dynamic_cast per role there costs
// more than the rest of the pass.
#pragma once

#include <cstdint>

namespace rot {
class Component;
}

namespace rot::ui::kinds {

enum : uint32_t {
    kGraphic = 1u << 0,
    kImage = 1u << 1,
    kRawImage = 1u << 2,
    kLabel = 1u << 3,
    kLayoutGroup = 1u << 4,
    kFitter = 1u << 5,
    kCanvasGroup = 1u << 6,
    kRectMask = 1u << 7,
    kScrollRect = 1u << 8,
    kLayoutElement = 1u << 9,
};

// The role bits of the component's dynamic type. Main thread only.
uint32_t of(const Component& component);

// The first live, enabled component of the object with all of these role bits, cast to T (which
// must be the class the bits stand for), or nullptr.
template <class T, class Object>
T* first(const Object& object, uint32_t bits) {
    for (const auto& c : object.components())
        if (!c->isDestroyed() && c->enabled() && (of(*c) & bits) == bits)
            return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace rot::ui::kinds
