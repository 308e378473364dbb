// DeferredCalls: the callbacks a service owes, run on the main thread at the start of the next
// frame. Calls posted while the owed ones run (a callback asking for more) wait for the frame
// after, so every callback comes at least a frame after the call that asked for it.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/engine_system.h"

namespace rot::cloud {

class DeferredCalls : public EngineSystem {
  public:
    void post(std::function<void()> call) { pending_.push_back(std::move(call)); }
    size_t pendingCount() const { return pending_.size(); }
    // Runs what was posted before this call.
    void runPending();

    void beginFrame(Engine&) override { runPending(); }

  private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace rot::cloud
