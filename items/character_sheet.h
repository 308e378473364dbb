// The character sheet: the inventory's default sub-panel. Name, balance, health, rank badge, the
// three stats, the personal statistics (folded by every drawn event), the characters the player
// owns with the selected one marked, and that character's picture holding the hands item.
//
// Everything comes from "inventory"; the inventory window calls the steps (SheetSteps) at their
// places. A character button sends "selectChar" {"id", "i": 1} through the row dispatcher; the
// sheet shows the new selection when the server sends it back in "sk". A key that is missing
// leaves what it feeds as it was.
#pragma once

#include <array>
#include <span>

#include "game/characters/char_table.h"
#include "game/game_module.h"
#include "items/inventory_steps.h"
#include "platform/core/handle.h"

namespace rot::items {

// The weapon pictures over the character, and the item types that show each.
inline constexpr int kWeaponPictures = 15;
// The poses of a picture: 0 empty hands or riding, 1 one-handed gun, 2 two-handed gun, 3 melee
// weapon or tool.
inline constexpr int kPoses = 4;

class CharacterSheet final : public game::GameModule, public SheetSteps {
  public:
    explicit CharacterSheet(game::TestSocketIO& controller);
    std::string_view name() const override { return "character sheet"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void run(game::Hook hook, float dt) override;

    // ---- SheetSteps ----
    void foldStatistics() override;
    void drawSheet(const Json& d) override;
    void drawPose(const Json* hands) override;
    void drawStatistics(const Json& d) override;

    // The bar's horizontal scale for hp of maxhp: in 0..1; a full bar for maxhp 0 with hp above 0.
    static float hpBarScale(double hp, double maxhp);

    ObjectHandle inventoryPanelBalance, inventoryPanelNameTitle, inventoryPanelHpTag,
        inventoryPanelHpValue, InventoryRankValue, INVRanks, inventoryStat1Text, inventoryStat2Text,
        inventoryStat3Text, InventoryStatsPersonalValue, ChangeNicknameObj, ChangeNicknameButton,
        ChangeNicknameText, inventoryStatsBlock, inventoryStatsLine, inventoryStatsOpen;
    // By charID: the buttons ("sk" + key) and the pictures (InventoryPlayerIcona0..7), each with
    // its four pose children.
    std::array<ObjectHandle, game::kCharCount> charButtons, charPictures;
    std::array<ObjectHandle, kWeaponPictures> weapons;  // in the order of kWeaponNames

  private:
    void drawHeader(const Json& d);
    void drawStats(const Json& d);
    void drawCharacters(const Json& d);

    // The picture step 14 showed last, which the pose step dresses.
    ObjectHandle shownPicture_;
};

// The weapon pictures' names, in the order of CharacterSheet::weapons.
extern const std::array<const char*, kWeaponPictures> kWeaponNames;

}  // namespace rot::items
