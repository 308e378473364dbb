/*
 * Runs posted callbacks in posting order; one that throws a std::exception is logged and the rest
 * still run.
 */
#include "platform/cloud/deferred_calls.h"

#include <exception>
#include <string>

#include "platform/base/log.h"

namespace rot::cloud {

void DeferredCalls::runPending() {
    std::vector<std::function<void()>> now;
    // Callbacks may post into pending_ without disturbing the loop over now.
    now.swap(pending_);
    for (auto& call : now) {
        try {
            call();
        } catch (const std::exception& e) {
            log::error(std::string("saved games: a callback failed: ") + e.what());
        }
    }
}

}  // namespace rot::cloud
