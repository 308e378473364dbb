// SocketIoFactory: the engine system that makes the scenes' socket.io clients and drains them.
//
// A scene controller calls open() for its connection. The factory owns every client it made:
// their queued events are handed to the handlers before the fixed steps of every frame, in
// arrival order, and they are closed and dropped when the scene unloads (nothing survives a scene
// change), so no handler runs after its scene's objects are gone. A reference from open() is good
// until the scene ends. The program's maker builds real clients; tests pass one that builds
// scripted fakes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/net/socket_io_client.h"

namespace rot {

class SocketIoFactory final : public EngineSystem {
  public:
    using Maker = std::function<std::unique_ptr<SocketIoClient>()>;
    explicit SocketIoFactory(Maker maker) : maker_(std::move(maker)) {}

    SocketIoClient& open() {
        clients_.push_back(maker_());
        return *clients_.back();
    }
    // The clients of the current scene, oldest first.
    const std::vector<std::unique_ptr<SocketIoClient>>& clients() const { return clients_; }

    void beforeFixedSteps(Engine&) override {
        // Index loop: a handler may open another client.
        for (size_t i = 0; i < clients_.size(); ++i) clients_[i]->poll();
    }
    void sceneUnloading(Engine&) override {
        for (auto& c : clients_) c->close();
        clients_.clear();
    }

  private:
    Maker maker_;
    std::vector<std::unique_ptr<SocketIoClient>> clients_;
};

}  // namespace rot
