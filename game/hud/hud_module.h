// The HUD status snapshot: the server's "HUD" event describes the player's whole situation, and
// its handler walks the keys in a fixed order, each driving one element or mode. An absent key
// switches its element off or resets its value, except the value keys that keep their last value.
// Tracked elements switch only when their flag changes, so the first snapshot sets them all.
//
// The rows of the items, social and activities windows may be taken over by their modules through
// HudEntries; until one registers, the HUD reads them itself on its own elements.
//
// Who writes what: this module owns the fields below and the HUD's share of the controller's
// groups (the tick rate, the run flags, the battle camera, the target, the aim joystick mode, the
// weapon values, the bubbles' "CH"). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_module.h"
#include "game/hud/hud_objects.h"
#include "game/hud_entries.h"
#include "game/own_pet.h"
#include "platform/base/json.h"

namespace rot::game {

class HudModule final : public GameModule, public HudEntries, public OwnPet {
  public:
    explicit HudModule(TestSocketIO& controller);
    std::string_view name() const override { return "hud"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(EventBinder& binder) override;
    void run(Hook hook, float dt) override;

    // "HUD": walks the snapshot; nothing without data.
    void HUD(const Json* data);
    // The interaction request, "interact" {}, whatever the connection state: the server decides
    // what it does.
    void interact();
    // Sets `layer` on `obj` and its subtree, skipping the subtrees named "pCol" and "hpList".
    static void SetLayerRecursively(GameObject* obj, int layer);

    bool registerEntry(std::string_view key, Entry entry) override;

    HudObjects o;

    // Tracked flags: the element is switched only when its flag changes.
    bool pumpkinKioskOpenBool = false, plentyModeBool = false, joinBikeObjBool = false;
    bool healingAuraBool = false, armorAuraBool = false, muteChatStatusBool = false;
    bool campButton = false, captButton = false, wishesObjBool = false;
    // Values of the snapshot that other windows read.
    bool tutorBagCraft = false;
    int tutorBagCraftID = -1;
    int attackSwitchSeconds = 0;
    int64_t dogID = -1;
    int64_t ownPetID() const override { return dogID; }
    int currentPlayerLayer = -1;
    int expLineLastValue = -1;
    bool normalSpellRoll = true;
    bool nearSale = false;
    int cdTimeLeft = 0;
    // The roll button's two looks.
    std::string chargeSpellSprite = "chargeSpell", normalSpellSprite = "normalSpell";

  private:
    using Reader = void (HudModule::*)(const Json&);
    struct Row {
        std::string_view key;
        Reader own;     // none: only the module of its window reads the row
        bool takeable;  // a row of the items, social or activities windows
        Entry entry;
    };
    void buildRows();
    void resolveSceneObjects();

    void xy(const Json& d);
    void tn(const Json& d);
    void n8(const Json& d);
    void tickRate(const Json& d);
    void kP(const Json& d);
    void plT(const Json& d);
    void sec(const Json& d);
    void sBike(const Json& d);
    void bpR(const Json& d);
    void em(const Json& d);
    void d2(const Json& d);
    void spell6(const Json& d);
    void spell7(const Json& d);
    void pL(const Json& d);
    void battleCamera(const Json& d);
    void lo(const Json& d);
    void tr(const Json& d);
    void as(const Json& d);
    void dog(const Json& d);
    void df(const Json& d);
    void joystick(const Json& d);
    void mute(const Json& d);
    void CH(const Json& d);
    void tut(const Json& d);
    void arenaRun(const Json& d);
    void bagIcon(const Json& d);
    void root(const Json& d);
    void sO(const Json& d);
    void tp(const Json& d);
    void ns(const Json& d);
    void pump(const Json& d);
    void sale(const Json& d);
    void camp(const Json& d);
    void capt(const Json& d);
    void run2(const Json& d);
    void vis(const Json& d);
    void exp(const Json& d);
    void roll(const Json& d);
    void fch(const Json& d);
    void interact(const Json& d);
    void callPet(const Json& d);
    void weaponValues(const Json& d);
    void target(const Json& d);
    void targetPanel(const Json& d);
    void cd(const Json& d);

    // Shows or hides a tracked element when its flag changes.
    static void track(bool& flag, bool on, const ObjectHandle& object);
    void clearTarget();

    std::vector<Row> rows_;
    // Set once a snapshot carried a key of the wrong type, so each bad key logs once.
    std::vector<std::string> badKeys_;
};

}  // namespace rot::game
