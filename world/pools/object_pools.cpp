/*
 * Keeps discarded objects for reuse instead of destroying them. A returned object is switched off,
 * listed by handle under its key and moved below one disabled holder. A request takes the newest
 * live entry of that key, and a template is instantiated only when none is left. The lists hold
 * handles, so an object destroyed while it waited is noticed when its turn comes.
 */
#include "world/pools/object_pools.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "world/objects/object_script.h"

namespace rot::world {

GameObject& ObjectPools::poolingListOfDisabled() {
    // The handle resolves to null before first use and after the holder was destroyed; either way
    // a new holder is made.
    if (GameObject* h = holder_.get()) return *h;
    GameObject& h = engine_.create("poolingListOfDisabled");
    h.setActive(false);
    holder_ = h.handle();
    return h;
}

void ObjectPools::maybeAddToPool(std::string_view key, GameObject& object) {
    GameObject& holder = poolingListOfDisabled();
    auto it = poolingList.find(key);
    if (it == poolingList.end())
        it = poolingList.emplace(std::string(key), std::vector<ObjectHandle>{}).first;
    it->second.push_back(object.handle());
    object.setActive(false);
    object.setParent(&holder);
}

GameObject* ObjectPools::takeFromPool(std::string_view key) {
    auto it = poolingList.find(key);
    if (it == poolingList.end()) return nullptr;
    std::vector<ObjectHandle>& list = it->second;
    while (!list.empty()) {
        GameObject* o = list.back().get();
        list.pop_back();
        // Something destroyed a waiting object: it is simply gone from the pool.
        if (!o) continue;
        // Only the active flag changes here: the holder is still the parent, so placing the object
        // is up to the caller.
        o->setActive(true);
        return o;
    }
    return nullptr;
}

GameObject* ObjectPools::getObjectForPooling(std::string_view key, std::string_view templateName) {
    if (GameObject* pooled = takeFromPool(key)) return pooled;
    const GameObject* at = origin_.get();
    return engine_.instantiate(templateName, nullptr, at ? at->worldPosition() : Vec3{},
                               at ? at->worldRotation() : 0.0f);
}

void ObjectPools::maybeAddToPool(objectScript& container) {
    GameObject* visual = container.visual.get();
    if (!visual) {
        container.dropVisual();
        return;
    }
    // An empty key means the visual's type is not pooled.
    if (container.visualPoolKey.empty()) {
        engine_.destroy(*visual);
    } else {
        maybeAddToPool(container.visualPoolKey, *visual);
    }
    container.dropVisual();
}

std::size_t ObjectPools::pooledCount(std::string_view key) const {
    auto it = poolingList.find(key);
    return it == poolingList.end() ? 0 : it->second.size();
}

}  // namespace rot::world
