/*
 * Turns ids into pointers, so that a stored id can outlive what it names and then read as null.
 * Objects and components have a table each, where a slot is added, then retired (the pointer is
 * gone but the slot is still held), then released for reuse.
 */
#include "platform/core/handle.h"

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace rot::detail {
namespace {

template <class T>
struct SlotTable {
    struct Slot {
        T* ptr = nullptr;
        uint32_t generation = 0;
        bool inUse = false;
    };
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so {0, 0} is null
    std::vector<uint32_t> freeList;

    SlotId add(T* p) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        Slot& s = slots[index];
        // A new generation for each use makes ids of the slot's earlier occupant stop matching:
        // slot 5 goes from {5, 1} to {5, 2}. Zero is skipped on wrap-around because resolve()
        // reads it as null.
        ++s.generation;
        if (s.generation == 0) ++s.generation;
        s.ptr = p;
        s.inUse = true;
        return {index, s.generation};
    }
    // Does not put the index on the free list, so the slot cannot be handed out again until
    // release().
    void retire(SlotId id) {
        if (id.index < slots.size() && slots[id.index].generation == id.generation)
            slots[id.index].ptr = nullptr;
    }
    void release(SlotId id) {
        if (id.index == 0 || id.index >= slots.size()) return;
        Slot& s = slots[id.index];
        // The inUse test stops a second release of the same id from listing the index twice, which
        // would give two objects one slot.
        if (s.generation != id.generation || !s.inUse) return;
        s.ptr = nullptr;
        s.inUse = false;
        freeList.push_back(id.index);
    }
    T* resolve(SlotId id) const {
        if (id.generation == 0 || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.ptr : nullptr;
    }
};

SlotTable<GameObject>& objects() {
    static SlotTable<GameObject> table;
    return table;
}
SlotTable<Component>& components() {
    static SlotTable<Component> table;
    return table;
}

}  // namespace

SlotId registerObject(GameObject* o) {
    return objects().add(o);
}
void retireObject(SlotId id) {
    objects().retire(id);
}
void releaseObject(SlotId id) {
    objects().release(id);
}
GameObject* resolveObject(SlotId id) {
    return objects().resolve(id);
}
SlotId registerComponent(Component* c) {
    return components().add(c);
}
void retireComponent(SlotId id) {
    components().retire(id);
}
void releaseComponent(SlotId id) {
    components().release(id);
}
Component* resolveComponent(SlotId id) {
    return components().resolve(id);
}

}  // namespace rot::detail
