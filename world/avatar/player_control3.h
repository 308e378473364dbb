// Player_control3: the component of every visible avatar (remote players, the own avatar and the
// menu preview). It sits on a child of the avatar's container; every position it reads or writes
// is the container's. It travels between the positions the server reports, keeps the own avatar
// near its server position, turns the avatar, runs its idle, run, shoot and roll states and sounds,
// applies the player state records the registry hands it, keeps up the name plate, rank, chat
// bubble, auras, shadows and damage numbers, and draws the figure from pooled parts.
//
// The figure: a skin (the body of one of the eight characters), a head, a chest, boots, a weapon
// and a roll figure hang under their slots; each part holds its drawings for the eight facings as
// children (part_groups.h). Parts come from the scene's pools (or their templates, new remote
// skins, heads, chests and boots at most one per 0.2 s for the whole scene) and go back to them
// when the avatar stops wearing them; without a scene (the menu preview) they are made and
// destroyed. Bikes are made and destroyed; the classic template's boat is part of the template.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/avatar_control.h"
#include "game/avatar_scene.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/draw/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/text_mesh.h"
#include "world/avatar/old_char.h"
#include "world/avatar/part_tables.h"
#include "world/motion/avatar_motion.h"
#include "world/motion/facing.h"
#include "world/records/compact_record.h"

namespace rot::gfx {
class FontMetrics;
}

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

// What the last assembly drew (its key): when any of it changes, every drawing is hidden before
// the new ones are shown. The held head, chest and boots are those from before that tick's
// changes, so a change of them hides the old drawings one tick later.
struct AssemblyKey {
    std::string state;  // "" until the first assembly
    int sk = 0;
    int vector = 0;
    bool weapon0 = false, weapon1 = false, weapon2 = false;
    std::string weaponOn;
    int head = 0, chest = 0, boots = 0;
    bool operator==(const AssemblyKey&) const = default;
};

class Player_control3 : public game::AvatarControl {
  public:
    // ---- what the player registry calls ----
    // The first record of a newly listed or reused avatar; `scene` may be null (a preview).
    void justCreated(const DecodedRecord& record, game::AvatarScene* scene);
    // Every later record of a listed avatar.
    void updateData(const DecodedRecord& record, game::AvatarScene* scene);
    // A pooled avatar is reused: clears what belonged to its previous player and hides its parts.
    void resetForPool();
    // Places the avatar at once (x and y rounded to two decimals).
    void SetPos(Vec3 destination);
    // A new move target reached in `time` seconds (placed at once beyond 10, smooth below 3).
    void SetDest(Vec3 destination, float time);

    // ---- shots, rolls, weapons, sounds ----
    void startShooting() override;
    void stopRolling();
    // Internal weapon name and class from a weapon code, then ends any roll.
    void changeWeapon(std::string_view title);
    void changeWeaponSound();
    // A weapon code of a record; vehicles set isBike/bikeType or isBoat instead.
    void setWeaponIntoPlayer(std::string_view code, bool justSpawned);
    // Footstep clip by ground type: 1 grass, 2 sand, 3 gravel.
    void setGroundType(int i) override;
    void moneySound() override;
    void artefactPickupSound() override;
    void spawnToggle() override;

    // ---- animation and part assembly ----
    // The animation tick: facing from the travel pair, running state, redraw.
    void Animation_hero();
    // The assembly for a state ("idle", "run", "shoot", "run_shoot"): takes the wanted parts and
    // shows, for the weapon class and facing, one drawing of each sub-part.
    void setAnimationNew(std::string_view type);
    // The flash animator: "none", or `type` ("pistol", "gun") with the facing's suffix; switched
    // only when the state or the facing changes.
    void playAnimation(Animator* anim, std::string_view type);
    // Hides every facing of the held head, chest, boots, weapon and skin.
    void disableAllPlayer();
    // Make the avatar hold the part of that id (returning the one it held).
    void addCustomHead(int elem);
    void addCustomChest(int elem);
    void addCustomBoots(int elem);
    void addCustomSkin(int elem);
    void addCustomRoll(int elem);
    void addCustomWeapon(std::string_view elem);
    void addCustomBike(int elem);
    // Show the facing of the held part for a state.
    void enableCustomSkin(std::string_view type);
    void enableCustomWeapon(std::string_view type);
    void enableCustomHead(std::string_view type);
    void enableCustomChest(std::string_view type);
    void enableCustomBoots(std::string_view type);
    // Takes a part: the pooled one (with a scene), else a new instance at `parent`'s place, unless
    // `tag` is set and the throttle refuses a remote avatar; nullptr then.
    GameObject* getObjectForPooling(std::string_view key, std::string_view templateName,
                                    GameObject* parent, std::string_view tag);
    // Returns a part: into its pool with a scene, else destroyed.
    void maybeAddToPool(std::string_view key, GameObject& object);

    // ---- decorations ----
    // Rebuilds the name plate text from the clan tag and the name.
    void updateNickname();
    // The level number or the rank badge.
    void updateRank(int rank);
    // "fire", "ice", "toxic" or "smoke"; other types do nothing.
    void enableAura(std::string_view type);
    void disableAura(std::string_view type);
    void pvpShadow();
    void pveShadow();
    void mobShadow() { pvpShadow(); }
    // One floating damage number with this text.
    void dealDamage(std::string_view text);
    const std::string& getChatMsg() const { return chatMsg2; }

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
    bool Weapon1_on = false, Weapon2_on = false;
    bool isShooting = false;
    float shootingTimer = 0;
    bool isRolling = false;
    float rollingTimeLeft = 0;
    bool isBoat = false, isBike = false;
    int bikeType = 0;
    int sk = 0;
    bool isOldChar = false;  // template setting: the animator-based figure

    // ---- parts ----
    ObjectHandle head_slot, chest_slot, boots_slot, weapon_slot, skin_slot, roll_slot, bike_slot;
    int current_head_slotID = 0;  // 0: none
    ObjectHandle current_head_slot;
    int current_chest_slotID = 0;
    ObjectHandle current_chest_slot;
    int current_boots_slotID = 0;
    ObjectHandle current_boots_slot;
    std::string current_weapon_slotID = "none";
    ObjectHandle current_weapon_slot;
    int current_skin_slotID = -1;  // -1: none
    ObjectHandle current_skin_slot;
    int current_roll_slotID = -1;  // the template gives a new avatar roll figure 0
    ObjectHandle current_roll_slot;
    int current_bike_slotID = -1;
    ObjectHandle current_bike_slot, current_bike_player;
    // The wanted head, chest and boots (records "s1", "s2", "s3").
    int customHead = 0, customChest = 0, customBoots = 0;
    // Shown while no skin is held.
    ObjectHandle noSkinChar;
    AssemblyKey currentNewAnimation;
    Handle<Animator> flashA;
    std::string playAnimationCache;
    int bikeVector = -1, currentBikeType = -1;
    ObjectHandle classicBoat;
    bool isBoatActive = false;
    // The animator-based figure and its object (the classic template).
    Handle<oldChar> oldCharRef;
    ObjectHandle oldCharObjRef;
    bool oldCharObjBool = true;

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

    // ---- name plate, rank, badge ----
    bool hideNames = false, hideBars = false, hideMessages = false;
    ObjectHandle nicknameObj;
    Handle<TextMesh> NameTMP;   // the rich-text label
    Handle<TextMesh> nickname;  // the plain one, used when NameTMP is absent
    std::string tmpTextNicknameCheck;
    int playerRank = 1;
    bool newLvlView = true;
    bool rankDrawn = false;  // the first updateRank always draws
    ObjectHandle newLvlObj;
    Handle<TextMesh> newLvl;
    ObjectHandle rankIcon;
    std::vector<std::string> ranksSprites;  // the 29 rank pictures
    ObjectHandle legendRankObj;
    Handle<TextMesh> LegendRank;
    Handle<SpriteRenderer> prizeSprite;
    std::vector<std::string> awSprites;  // the award pictures, award n at n - 1
    ObjectHandle newRankObj;
    bool newCharBool = true;

    // ---- hit points, armour, status bar ----
    ObjectHandle elements;
    bool elementsBool = true;
    Handle<TextMesh> hpValue;
    int hpValueText = -1;
    Handle<SpriteRenderer> hpRightBar;
    float hpBarScale = 1;
    std::string barColor = "red";
    std::string team;
    ObjectHandle armorValueTMP;
    Handle<TextMesh> armorValueTMPText;
    ObjectHandle statusBarBg, statusBar;
    float statusBarTimeLeft = 0, statusBarTimeMax = 0;

    // ---- chat bubble ----
    ObjectHandle ChatMessage, ChatMessageBackground, ChatMessageHiddenObj;
    Handle<TextMesh> ChatMessageText, ChatMessageHiddenText;
    std::string chatMsg, chatMsg2;
    // Measures the bubble text; the renderer's fonts when null.
    gfx::FontMetrics* chatMetrics = nullptr;

    // ---- auras, shadows, damage numbers ----
    ObjectHandle auraSlot;
    std::string fireAura = "fireAura", iceAura = "iceAura", toxicAura = "toxicAura",
                smokeAura = "smokeAura";
    ObjectHandle fireAuraObj, iceAuraObj, toxicAuraObj, smokeAuraObj;
    bool auraFireIndex = false, auraIceIndex = false, auraToxicIndex = false,
         auraSmokeIndex = false;
    ObjectHandle shadow, redShadow;
    bool shadowEnabled = true, redShadowEnabled = false;
    std::string templateHpDeal = "templateHpDeal";
    ObjectHandle hpList;

    // ---- the own avatar's camera ----
    Vec2 _camOssetPos, _movingOffset;
    Vec3 _parPos;
    Handle<Camera> mainCamera;

    // The scene it reads (rank, hide flags, server tick, camera, pools); empty for a preview.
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
    // The roll figure shows its facing (a roll starts) or hides (it ends).
    void showRollFacing();
    void hideRollFigure();
    // The boat and the bike, or the bike's removal.
    void vehicleDisplay();
    // Record pieces shared by both applications.
    void adoptScene(game::AvatarScene* scene);
    bool readPosition(const DecodedRecord& record);
    void applyBars(const DecodedRecord& record);
    void applyHitPoints(int n);
    void applyHpFraction(float f);
    void applyArmour(const DecodedRecord& record);
    void applyAward(const DecodedRecord& record);
    void applyRank(const DecodedRecord& record);
    void applyShadow(const DecodedRecord& record);
    void applyAuras(const DecodedRecord& record);
    void applyCustomParts(const DecodedRecord& record);
    void applySkin(const DecodedRecord& record);
    void applyLastWay(const DecodedRecord& record);
    void applyChat(const DecodedRecord& record);
    void showChat(const std::string& text);
    void fitChatBackground();
    void showEmote(int em);
    void startFootsteps();
    // A pooled effect (damage number, emote) placed over the avatar and given `parent`.
    GameObject* floatOver(std::string_view key, std::string_view templateName, GameObject* parent);
    // Holding one part: the generic steps of the addCustom family.
    // The last part id and weapon code outside the tables that were logged.
    int unknownPartLogged_[5] = {0, 0, 0, -1, -1};
    std::string unknownWeaponLogged_ = "none";
    bool holdPart(PartKind kind, int& heldId, ObjectHandle& held, int elem, GameObject* slot,
                  bool slotScale);
    void seatPart(GameObject& part, GameObject* slot, bool slotScale);
};

}  // namespace rot::world
