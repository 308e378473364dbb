// AvatarScene: what an avatar's component reads of the game scene, the other way round from
// AvatarControl. The game controller implements it; an avatar keeps a handle to it and sees
// nothing else of the controller.
//
// Valid while the scene lives; the handle reads empty once the scene is gone. Every value is one
// the controller keeps current, so a component reads it at each use instead of copying it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rot {
class Camera;
class GameObject;
}  // namespace rot

namespace rot::game {

class PoolStore;

class AvatarScene : public Component {
  public:
    // The local player's rank (1 until the own records say otherwise).
    virtual int getRank() const = 0;
    virtual int64_t getPlayerID() const = 0;
    // "EN" or "RU", fixed at start-up.
    virtual const std::string& getLang() const = 0;
    // The settings window's hide flags.
    virtual bool getHideChat() const = 0;
    virtual bool getHideNames() const = 0;
    virtual bool getHideBars() const = 0;
    virtual bool hideOthersUI() const = 0;
    // The server tick of the last "HUD" snapshot (1 until one sets it).
    virtual float getTickrate() const = 0;
    virtual float getTickrateMs() const = 0;
    // The camera of the own avatar: the battle camera's offset, the aim offset, whether it follows.
    virtual Vec2 getPlayerCameraOffset() const = 0;
    virtual Vec2 getPlayerCameraOffsetMoving() const = 0;
    virtual bool getCameraPlayerFollow() const = 0;
    // The scene's main camera; nullptr when there is none.
    virtual Camera* mainCamera() const = 0;
    // The settings window's "show hidden messages" tick (off until a setting turns it on).
    virtual bool getShowHiddenMessages() const = 0;
    // Ranks drawn as a level number (true) or as a rank badge (false).
    virtual bool getNewLvlEnabled() const = 0;
    // The scene's pools; nullptr when the scene keeps none.
    virtual PoolStore* pools() const = 0;
    // The throttle of new remote avatar parts: true at most once per 0.2 s for the whole scene.
    virtual bool canInstantiateSk() = 0;
    // The emote pictures: entry n for emote number n + 1.
    virtual std::span<const std::string> smiles() const = 0;
    // The template of an emote bubble.
    virtual std::string_view emoteObject() const = 0;
    // The own avatar's container; nullptr while there is none.
    virtual GameObject* userPlayer() const { return nullptr; }
};

}  // namespace rot::game
