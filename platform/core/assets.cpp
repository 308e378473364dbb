/*
 * Simulates asynchronous loading by counting frames: load() records an address with a countdown,
 * tick() lowers it and settles the result, and the queries look the load up by handle id. The
 * frame count is copied when the load is asked for, but the address is looked up again when it
 * settles, so a later setFailing() still decides the outcome.
 */
#include "platform/core/assets.h"

#include <algorithm>

namespace rot {

void AssetLoader::registerAddress(std::string address, std::string templateName, int frames) {
    addresses_[std::move(address)] = {std::move(templateName), std::max(1, frames), false};
}

void AssetLoader::setFailing(std::string_view address, bool failing) {
    auto it = addresses_.find(std::string(address));
    if (it != addresses_.end()) it->second.failing = failing;
}

AssetHandle AssetLoader::load(std::string_view address) {
    const uint32_t id = nextId_++;
    auto it = addresses_.find(std::string(address));
    Load l{std::string(address), it == addresses_.end() ? 1 : it->second.frames,
           LoadStatus::Pending};
    loads_[id] = std::move(l);
    return {id};
}

LoadStatus AssetLoader::status(AssetHandle h) const {
    auto it = loads_.find(h.id);
    return it == loads_.end() ? LoadStatus::None : it->second.status;
}

std::string AssetLoader::templateName(AssetHandle h) const {
    auto it = loads_.find(h.id);
    if (it == loads_.end() || it->second.status != LoadStatus::Succeeded) return {};
    auto a = addresses_.find(it->second.address);
    return a == addresses_.end() ? std::string{} : a->second.templateName;
}

void AssetLoader::release(AssetHandle h) {
    // erase() returns 0 for a null or already released handle, so those are not counted.
    if (loads_.erase(h.id)) ++released_;
}

void AssetLoader::tick() {
    for (auto& [id, l] : loads_) {
        if (l.status != LoadStatus::Pending) continue;
        // A count of 2 becomes 1 on the first tick and 0 on the second, which settles the load.
        if (--l.framesLeft > 0) continue;
        auto a = addresses_.find(l.address);
        l.status = (a == addresses_.end() || a->second.failing) ? LoadStatus::Failed
                                                                : LoadStatus::Succeeded;
    }
}

}  // namespace rot
