// Player_control3: the component of every visible avatar (remote players, the own avatar and the
// menu preview). It sits on a child of the avatar's container; every position it reads or writes
// is the container's. It travels between the positions the server reports, keeps the own avatar
// near its server position, turns the avatar, runs its idle, run, shoot and roll states and sounds,
// keeps up the name plate elements, and applies the player state records the registry hands it.
//
// Record keys not applied yet (they come with the name plate decorations, the part assembly and
// the emotes): "msg" (chat bubble), "aa" (shadows), "a1" "a2" "a3" "sm" (auras), "aw" (award
// badge), "r" (rank), "s1" "s2" "s3" (custom parts), "ap" (armour number), "em" (emote), "isHp"
// (damage number).
//
// Until the part assembly lands the figure is a placeholder: a body disc, a marker towards the
// facing (farther out while running), a flash while shooting, and the name plate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/avatar_control.h"
#include "game/avatar_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/draw/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "world/motion/avatar_motion.h"
#include "world/motion/facing.h"
#include "world/records/compact_record.h"

namespace rot::world {

// The clip names a template supplies.
struct AvatarClips {
    std::string GrassRunningSound = "GrassRunningSound";
    std::string SandRunningSound = "SandRunningSound";
    std::string GravyRunningSound = "GravyRunningSound";
    std::string ArtefactPickupSound = "ArtefactPickupSound";
    std::string MoneySound = "MoneySound";
    std::string RPGShot = "RPGShot";
    std::string AWPShot = "AWPShot";
    std::string DeagleShot = "DeagleShot";
    std::string AK47Shot = "AK47Shot";
    std::string M4A1Shot = "M4A1Shot";
    std::string GlockShot = "GlockShot";
    std::string AWPReload = "AWPReload";
    std::string DeagleReload = "DeagleReload";
    std::string AK47Reload = "AK47Reload";
    std::string M4A1Reload = "M4A1Reload";
    std::string GlockReload = "GlockReload";
    std::string meleeHit1 = "meleeHit1";
    std::string meleeHit2 = "meleeHit2";
};

// The placeholder figure's renderers and colours (template data).
struct PlaceholderFigure {
    Handle<SpriteRenderer> body;    // the body disc
    Handle<SpriteRenderer> marker;  // a small mark towards the facing
    Handle<SpriteRenderer> flash;   // shown while a shot runs
    Color otherColor = Color::rgba8(70, 130, 220);
    Color ownColor = Color::rgba8(80, 200, 90);
    Color rollColor = Color::rgba8(235, 235, 235);
};

class Player_control3 : public game::AvatarControl {
  public:
    // ---- what the player registry calls ----
    // The first record of a newly listed or reused avatar; `scene` may be null (a preview).
    void justCreated(const DecodedRecord& record, game::AvatarScene* scene);
    // Every later record of a listed avatar.
    void updateData(const DecodedRecord& record, game::AvatarScene* scene);
    // A pooled avatar is reused: clears what belonged to its previous player.
    void resetForPool();
    // Places the avatar at once (x and y rounded to two decimals).
    void SetPos(Vec3 destination);
    // A new move target reached in `time` seconds (placed at once beyond 10, smooth below 3).
    void SetDest(Vec3 destination, float time);

    // ---- shots, rolls, weapons, sounds ----
    void startShooting();
    void stopRolling();
    // Internal weapon name and class from a weapon code, then ends any roll.
    void changeWeapon(std::string_view title);
    void changeWeaponSound();
    // A weapon code of a record; vehicles set isBike/bikeType or isBoat instead.
    void setWeaponIntoPlayer(std::string_view code, bool justSpawned);
    // Footstep clip by ground type: 1 grass, 2 sand, 3 gravel.
    void setGroundType(int i);
    void moneySound() override;
    void artefactPickupSound() override;
    void spawnToggle();

    // ---- animation ----
    // The animation tick: facing from the travel pair, running state, redraw.
    void Animation_hero();
    // Draws the figure for a state ("idle", "run", "shoot").
    void setAnimationNew(std::string_view state);
    // Drives the flash animator (none yet on these templates).
    void playAnimation(std::string_view type);
    // Hides every part of the figure.
    void disableAllPlayer();
    // Rebuilds the name plate text from the clan tag and the name.
    void updateNickname();

    float getSpeedCoef() const { return speedCoef; }
    static float calculateZ(float _y);
    void setVectors(int x, int y);
    void setVector(int vector);
    int getVector() const { return facing.vector; }

    // ---- AvatarControl ----
    void setAnimation(std::string_view str, int lastWay) override;
    void playRun(bool isPlaying) override;
    std::string nameplateText() const override { return NameTMP ? NameTMP->text : std::string(); }
    int64_t avatarPlayerId() const override { return playerID; }
    int64_t avatarClanId() const override { return clanID; }
    const std::string& shownChatText() const override { return chatMsg2; }

    // ---- position and interpolation ----
    float x2 = 0, y2 = 0;
    // startPosition, target, t, timeToReachTarget, oldRunMode.
    AvatarMotion motion;
    Vec3 parentPos;
    bool lobby = false;  // template setting: depth 0 in smooth follow
    WeakConnectionWatch badConWatch;
    float badConLastTime = 0;
    ObjectHandle pCol;
    bool pColEnabled = true;

    // ---- facing and motion state ----
    // Vector_X, Vector_Y (direction of travel) and Vector (the facing 0..7).
    FacingState facing;
    std::string _way;
    int _lastWay = 1;
    bool isRunningBool2 = false;
    float animationTick = 0;
    bool isClientBot = false;
    bool isMenuPreview = false;  // template setting
    int rotateOpt = 1;
    float rotateOptTimer = 0;

    // ---- weapon, shots and rolls ----
    std::string weaponOn = "none";
    std::string currentWeapon = "none";
    bool Weapon0_on = false, Weapon1_on = false, Weapon2_on = false;
    bool isShooting = false;
    float shootingTimer = 0;
    bool isAiming = false;
    bool isRolling = false;
    float rollingTimeLeft = 0;
    bool isBoat = false, isBike = false;
    int bikeType = 0;
    int sk = 0;
    bool isOldChar = false;  // template setting: the animator-based figure
    std::string playAnimationCache;

    // ---- sound ----
    Handle<AudioSource> RunningSound, audSource, weaponSound;
    float weaponAudioPlayCd = 0.25f;
    std::string CurrentRunningSound = "GrassRunningSound";
    int CurrentRunningSoundID = 0;
    AvatarClips clips;

    // ---- identity ----
    int64_t playerID = 0;
    std::string playerName, clanName;
    int64_t clanID = -1;
    // Copied from the scene before every record.
    bool chatSeeRank = false;

    // ---- name plate elements ----
    bool hideNames = false, hideBars = false, hideMessages = false;
    ObjectHandle nicknameObj;
    Handle<TextMesh> NameTMP;
    std::string tmpTextNicknameCheck;
    Handle<SpriteRenderer> prizeSprite;
    ObjectHandle elements;
    bool elementsBool = true;
    Handle<TextMesh> hpValue;
    int hpValueText = -1;
    Handle<SpriteRenderer> hpRightBar;
    float hpBarScale = 1;
    ObjectHandle ChatMessage;
    Handle<TextMesh> ChatMessageText;
    std::string chatMsg, chatMsg2;
    ObjectHandle statusBarBg, statusBar;
    float statusBarTimeLeft = 0, statusBarTimeMax = 0;
    std::string barColor = "red";
    ObjectHandle newRankObj;
    bool newCharBool = true;
    std::string team;

    // ---- the own avatar's camera ----
    Vec2 _camOssetPos, _movingOffset;
    Vec3 _parPos;
    Handle<Camera> mainCamera;

    PlaceholderFigure figure;
    // The scene it reads (rank, hide flags, server tick, camera); empty for a preview.
    Handle<game::AvatarScene> _sock;

  protected:
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

  private:
    // Fixed-step pieces.
    void updateVisibility(const game::AvatarScene* sock);
    void stepStatusBar(float dt);
    void updateHpBarColor();
    void stepRemoteMotion(GameObject& root, const game::AvatarScene* sock, float dt);
    void stepOwnCorrection(GameObject& root);
    // Record pieces shared by both applications.
    void adoptScene(game::AvatarScene* scene);
    bool readPosition(const DecodedRecord& record);
    void applyBars(const DecodedRecord& record);
    void applyHitPoints(int n);
    void applyHpFraction(float f);
    void applyLastWay(const DecodedRecord& record);
    void startFootsteps();
    void refreshFigure();
};

}  // namespace rot::world
