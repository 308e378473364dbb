// The "pocket" snapshot: the mail badges, the clan leader flag, the money balance, the limited
// offer's button and timer, the pocket (outside classic mode) or the classic quick slots and
// hands, the gear damage icons, the gem count and the three auto-attack ticks. Each element shows
// the value of the last snapshot that carried its key; an absent key leaves it as it was, except
// the gear damage keys, which read "not damaged" when absent. In classic mode "playerAdded" first
// draws the quick slots and the hands empty and display-only.
//
// Numbers go through the reading helper (a value that is no number counts as absent, logged); an
// item record whose values have the wrong types leaves its slot as it was (logged). The pocket
// tells other windows what it learned through PocketState.
#pragma once

#include <array>
#include <optional>

#include "game/components/item_slot.h"
#include "game/game_module.h"
#include "game/pocket_state.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::game {

class PocketModule final : public GameModule {
  public:
    explicit PocketModule(TestSocketIO& controller);
    std::string_view name() const override { return "pocket"; }
    void buildViews(GameObject& panels) override;
    std::span<const Caption> captions() const override;
    void bindEvents(EventBinder& binder) override;

    void pocket(const Json* data);

    PocketState state;
    bool quickSlotSetUp = false;

    // The HUD's elements.
    ObjectHandle mailAmount, mailAmount2, MailButtonNew, MailButtonNew2;
    ObjectHandle balanceText, GemsAmount;
    ObjectHandle OfferDealButtonObj, OfferDealText;
    ObjectHandle quickItemSlot2;             // the pocket's item slot, outside classic mode
    std::array<ObjectHandle, 4> quickSlots;  // the item slots of QuickSlotsItemSlot
    ObjectHandle classicAttackItemSlot;      // the hands' item slot
    ObjectHandle classicAttackFillObj, classicAttackFill;
    ObjectHandle showDmgWeap, showDmgHead, showDmgChest, showDmgBoots, showDmgPants;
    ObjectHandle tickAp, tickAr, tickAm, tickTitleAp, tickTitleAr, tickTitleAm;

    // The pictures of undamaged and damaged gear: weapon, head, chest, pants, boots.
    std::array<const char*, 5> nodmg = {"nodmgWeapon", "nodmgHead", "nodmgChest", "nodmgPants",
                                        "nodmgBoots"};
    std::array<const char*, 5> dmg = {"dmgWeapon", "dmgHead", "dmgChest", "dmgPants", "dmgBoots"};

  private:
    void playerAdded(const Json* data);
    void mail(int n);
    void offer(int seconds);
    void classicSlots(const Json& d);
    void hands(const Json& h);
    void pocketSlot(const Json& d);
    void gearDamage(const Json& d);
    void ticks(const Json& d);
    // A number of the snapshot; nullopt when absent or no number (logged).
    std::optional<int> number(const Json& obj, std::string_view key) const;
};

}  // namespace rot::game
