// A stand-in for the world's avatar component: records what the controller asks of it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/avatar_control.h"
#include "platform/core/engine.h"

namespace rot::test {

struct StubAvatar : game::AvatarControl {
    std::vector<std::pair<std::string, int>> animations;  // setAnimation calls
    std::vector<bool> runs;                               // playRun calls
    void setAnimation(std::string_view str, int lastWay) override {
        animations.emplace_back(std::string(str), lastWay);
    }
    void playRun(bool isPlaying) override { runs.push_back(isPlaying); }
    std::vector<std::string> sounds;  // "money" and "pickup"
    void moneySound() override { sounds.push_back("money"); }
    void artefactPickupSound() override { sounds.push_back("pickup"); }
    int shots = 0;  // startShooting calls
    void startShooting() override { ++shots; }
    int64_t playerId = -1;
    int64_t avatarPlayerId() const override { return playerId; }
};

// An avatar container at `position` with the stub on its child "player".
inline StubAvatar& makeStubAvatar(Engine& engine, Vec3 position) {
    GameObject& container = engine.create("avatar");
    container.setWorldPosition(position);
    GameObject& body = engine.create("player");
    body.setParent(&container, false);
    return body.add<StubAvatar>();
}

}  // namespace rot::test
