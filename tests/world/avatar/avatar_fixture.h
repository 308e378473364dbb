// Avatars from the real templates in the headless harness, reading a stand-in scene whose values
// the test sets, and fed records built from named values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/avatar_scene.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "tests/support/harness.h"
#include "world/avatar/avatar_template.h"
#include "world/avatar/player_control3.h"
#include "world/pools/object_pools.h"
#include "world/records/compact_record.h"

namespace rot::world::test {

// The scene values an avatar reads, as plain fields named as the controller's.
class SceneStub final : public game::AvatarScene {
  public:
    int _rank = 1;
    int64_t playerID = -1;
    std::string currentLang = "EN";
    bool hideChat = false, hideNames = false, hideBars = false;
    float serverTickrate = 1, serverTickrateMovespeed = 1;
    Vec2 cameraOffset, cameraOffsetMoving;
    bool cameraPlayerFollow = true;

    int getRank() const override { return _rank; }
    int64_t getPlayerID() const override { return playerID; }
    const std::string& getLang() const override { return currentLang; }
    bool getHideChat() const override { return hideChat; }
    bool getHideNames() const override { return hideNames; }
    bool getHideBars() const override { return hideBars; }
    bool hideOthersUI() const override { return false; }
    float getTickrate() const override { return serverTickrate; }
    float getTickrateMs() const override { return serverTickrateMovespeed; }
    Vec2 getPlayerCameraOffset() const override { return cameraOffset; }
    Vec2 getPlayerCameraOffsetMoving() const override { return cameraOffsetMoving; }
    bool getCameraPlayerFollow() const override { return cameraPlayerFollow; }
    Camera* mainCamera() const override { return Camera::main(engine()); }

    bool showHiddenMessages = false;
    bool newLvlEnabled = true;
    // The scene's pools (null: a scene without them); the throttle's answer and how often it was
    // asked.
    game::PoolStore* poolStore = nullptr;
    bool allowInstantiate = true;
    int instantiateAsks = 0;
    std::vector<std::string> smileNames;

    bool getShowHiddenMessages() const override { return showHiddenMessages; }
    bool getNewLvlEnabled() const override { return newLvlEnabled; }
    game::PoolStore* pools() const override { return poolStore; }
    bool canInstantiateSk() override {
        ++instantiateAsks;
        return allowInstantiate;
    }
    std::span<const std::string> smiles() const override { return smileNames; }
    std::string_view emoteObject() const override { return "emoteObject"; }
};

// A player state record from named values, typed as the decoder types them: a value of the
// wrong type is left out, as the decoder leaves it out.
inline DecodedRecord rec(const Json& fields) {
    DecodedRecord r(RecordKind::Player);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int index = recordKeyIndex(RecordKind::Player, it.key());
        if (index < 0) {
            ADD_FAILURE() << "no player key " << it.key();
            continue;
        }
        setRecordValue(r, static_cast<std::size_t>(index), it.value());
    }
    return r;
}

// How many drawings of a part show: objects with a sprite, active in the hierarchy.
inline int shownDrawings(const GameObject* part) {
    if (!part || !part->activeInHierarchy()) return 0;
    int n = part->get<SpriteRenderer>() ? 1 : 0;
    for (const GameObject* c : part->children()) n += shownDrawings(c);
    return n;
}
inline int shownDrawings(const ObjectHandle& part) {
    return shownDrawings(part.get());
}

class AvatarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setStderr(false);
        registerAvatarTemplates(h.engine());
        GameObject& holder = h.engine().create("scene");
        holder.setActive(false);
        sock = &holder.add<SceneStub>();
        pools = std::make_unique<ObjectPools>(h.engine(), holder.handle());
        sock->poolStore = pools.get();
        for (int n = 1; n <= 28; ++n) sock->smileNames.push_back("smile" + std::to_string(n));
    }
    void TearDown() override { log::setSink(nullptr); }

    // A listed avatar as the registry makes it: instantiated, marked, its first record applied,
    // then one frame (its creation step and one fixed step).
    Player_control3& spawn(Vec3 at, bool own = false, std::string_view name = kPlayerTemplate) {
        GameObject* root = h.engine().instantiate(name);
        Player_control3* pc = root->find("player")->get<Player_control3>();
        pc->isClient = own;
        pc->justCreated(rec({{"id", 7}, {"x", at.x}, {"y", at.y}}), sock);
        h.frames(1);
        return *pc;
    }
    static Vec3 pos(const Player_control3& pc) { return pc.container()->worldPosition(); }
    static void moveTo(Player_control3& pc, Vec2 p) {
        pc.container()->setWorldPosition({p.x, p.y, 1000 + 0.01f * p.y});
    }
    void frames(int n) { h.frames(n); }

    rot::test::Harness h;
    SceneStub* sock = nullptr;
    std::unique_ptr<ObjectPools> pools;
};

}  // namespace rot::world::test
