/*
 * Builds the character side of the inventory window and redraws it from the inventory message.
 * buildViews creates each picture, badge and button once, mostly hidden, and stores handles in
 * arrays indexed by character id or weapon index; the drawing steps then only switch them on and
 * off and set texts. drawSheet clears the poses and weapons, and drawPose puts back those for the
 * item in hand, so it has to run after drawSheet. The steps are offered to the inventory through
 * SheetSteps. A key missing from the message leaves its part of the sheet as it was.
 */
#include "items/character_sheet.h"

#include <cmath>
#include <string>

#include "game/components/button_with_id.h"
#include "game/name_entry.h"
#include "game/rank_pictures.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/inventory_window.h"
#include "items/window_kit.h"
#include "platform/base/log.h"

namespace rot::items {

// The position matters: kPoseTable refers to these names by index, and buildViews fills the
// weapons array in the same order. Each name serves both as the object's name and as its picture's
// name. Add new names at the end, or renumber the pose table.
const std::array<const char*, kWeaponPictures> kWeaponNames = {
    "weaponAWP",   "weaponM4A1", "weaponAK47",    "weaponP",         "weaponDGL",
    "weaponRPG",   "weaponAXE",  "weaponPICKAXE", "weaponCLUB",      "weaponBAT",
    "weaponSWORD", "weaponROD",  "weaponTOXIC",   "weaponToxicBack", "weaponSHOTGUN",
};

namespace {

using game::byLanguage;
using game::Caption;
using ui::Anchor;
using ui::at;
using namespace kit;

constexpr Caption kCaptions[] = {
    {"ChangeNicknameText", "Change Nickname", nullptr},
};

// What the hands item does to the picture: the pose child and up to two weapon pictures.
struct Pose {
    std::string_view type;
    int pose;
    int weapon = -1, weapon2 = -1;  // indices into kWeaponNames
};
// For example, "toxic" uses pose child 2 with weapons 12 and 13, weaponTOXIC and weaponToxicBack,
// while "bike" uses pose 0 and leaves both weapons at -1, meaning none.
constexpr Pose kPoseTable[] = {
    {"empty", 0},  {"glock", 1, 3},  {"dgl", 1, 4},        {"m4a1", 2, 1},     {"ak47", 2, 2},
    {"awp", 2, 0}, {"rpg", 2, 5},    {"toxic", 2, 12, 13}, {"shotgun", 2, 14}, {"bike", 0},
    {"bike2", 0},  {"boat", 0},      {"axe", 3, 6},        {"pickaxe", 3, 7},  {"club", 3, 8},
    {"bat", 3, 9}, {"sword", 3, 10}, {"rod", 3, 11},
};

// Matches the whole type string, case included; an item type outside the table gives nullptr, and
// drawPose then shows neither pose nor weapon.
const Pose* poseOf(std::string_view type) {
    for (const Pose& p : kPoseTable)
        if (p.type == type) return &p;
    return nullptr;
}

// Dereferences the child directly, so k must be below childCount; the callers test that first.
GameObject& childAt(GameObject& o, size_t k) {
    return *o.child(k);
}

// The key must exist in d, because a lookup in a const object can't add it; each caller has
// checked with has before coming here.
void logBadKey(const Json& d, std::string_view key, std::string_view want) {
    log::warningWith([&] {
        return "[items] inventory: \"" + std::string(key) + "\" is not " + std::string(want) +
               ": " + previewJson(d[std::string(key)], 80);
    });
}

}  // namespace

CharacterSheet::CharacterSheet(game::TestSocketIO& controller) : GameModule(controller) {
    controller.provide<SheetSteps>(*this);
}

std::span<const Caption> CharacterSheet::captions() const {
    return kCaptions;
}

void CharacterSheet::buildViews(GameObject&) {
    // The inventory window must have built its panel before this runs, since the whole sheet hangs
    // under it.
    InventoryWindow* inv = controller().module<InventoryWindow>();
    GameObject* panel = inv ? inv->InventoryCharPanel.get() : nullptr;
    if (!panel) {
        log::error("[items] the character sheet has no inventory to sit in");
        return;
    }
    GameObject& sheet = *panel;
    // Header: name, the nickname offer, balance, rank, health.
    inventoryPanelNameTitle = h(ui::label(sheet, "inventoryPanelNameTitle", "", 32, ui::Align::Left,
                                          at(Anchor::TopLeft, {10, -6}, {360, 46})));
    GameObject& offer =
        ui::panel(sheet, "ChangeNicknameObj", at(Anchor::TopRight, {-10, -8}, {230, 44}));
    ChangeNicknameObj = offer.handle();
    GameObject& nameButton = captionButton(offer, "ChangeNicknameButton", "ChangeNicknameText",
                                           "Сменить никнейм", ui::fill(), 20);
    ChangeNicknameButton = nameButton.handle();
    ChangeNicknameText = nameButton.child(0)->handle();
    // The offer starts hidden and drawHeader shows it only for a player without a real name.
    hidden(offer);
    ui::image(sheet, "inventoryPanelBalanceIcon", "coin", at(Anchor::TopLeft, {10, -58}, {36, 36}))
        .raycastTarget = false;
    inventoryPanelBalance = h(ui::label(sheet, "inventoryPanelBalance", "", 28, ui::Align::Left,
                                        at(Anchor::TopLeft, {52, -56}, {170, 40})));
    GameObject& ranks = ui::panel(sheet, "INVRanks", at(Anchor::TopLeft, {230, -54}, {44, 44}));
    INVRanks = ranks.handle();
    // Badges are added in rank order, so the badge of rank n is child n - 1; drawHeader relies on
    // this and on the container having no other children.
    for (int n = 1; n <= game::kRankPictures; ++n)
        hidden(ui::image(ranks, "rank" + std::to_string(n), game::rankPicture(n), ui::fill())
                   .gameObject());
    InventoryRankValue = h(ui::label(sheet, "InventoryRankValue", "", 26, ui::Align::Left,
                                     at(Anchor::TopLeft, {280, -56}, {80, 40})));
    inventoryPanelHpTag = h(ui::label(sheet, "inventoryPanelHpTag", "", 26, ui::Align::Right,
                                      at(Anchor::TopRight, {-10, -56}, {240, 40})));
    GameObject& bar =
        ui::panel(sheet, "inventoryPanelHpBar", at(Anchor::TopLeft, {10, -100}, {600, 18}),
                  Color::rgba8(70, 30, 30));
    GameObject& fill =
        ui::panel(bar, "inventoryPanelHpValue", ui::fill(), Color::rgba8(190, 50, 45));
    fill.rect().pivot = {0, 0.5f};  // the bar shrinks towards its left end
    inventoryPanelHpValue = fill.handle();

    // The stat lines, and the statistics' fold.
    for (int k = 0; k < 3; ++k) {
        ObjectHandle& line = k == 0   ? inventoryStat1Text
                             : k == 1 ? inventoryStat2Text
                                      : inventoryStat3Text;
        // The lines step down by 36 from -130, giving -130, -166 and -202.
        line = h(ui::label(sheet, "inventoryStat" + std::to_string(k + 1) + "Text", "", 26,
                           ui::Align::Left,
                           at(Anchor::TopLeft, {10, -130.0f - 36.0f * k}, {300, 34})));
    }
    inventoryStatsOpen = h(captionButton(sheet, "inventoryStatsOpen", "inventoryStatsOpenText", "…",
                                         at(Anchor::TopLeft, {10, -244}, {90, 40}), 28));

    // The picture of the selected character and the weapons over it.
    GameObject& figure =
        ui::panel(sheet, "InventoryPlayerIcons", at(Anchor::TopRight, {-20, -128}, {250, 260}));
    // One picture per character, each with its poses as children in numeric order, so a pose
    // number is also a child index. Both levels start hidden: drawCharacters picks the character
    // and drawPose the pose.
    for (int id = 0; id < game::kCharCount; ++id) {
        const game::CharRow& row = game::charTable[static_cast<size_t>(id)];
        GameObject& picture =
            ui::panel(figure, "InventoryPlayerIcona" + std::to_string(id), ui::fill());
        for (int p = 0; p < kPoses; ++p)
            hidden(ui::image(picture, std::to_string(p),
                             std::string(row.skin) + "_pose" + std::to_string(p), ui::fill())
                       .gameObject());
        charPictures[static_cast<size_t>(id)] = h(hidden(picture));
    }
    GameObject& arms = ui::panel(figure, "inventoryWeapons", ui::fill());
    for (size_t k = 0; k < weapons.size(); ++k) {
        // The back piece sits left of the centre, at -60, because it is shown together with the
        // main toxic weapon at 70; they would overlap completely otherwise.
        const bool back = std::string_view(kWeaponNames[k]) == "weaponToxicBack";
        ui::Image& w = ui::image(arms, kWeaponNames[k], kWeaponNames[k],
                                 at(Anchor::Center, {back ? -60.0f : 70.0f, -10}, {150, 60}));
        w.raycastTarget = false;
        weapons[k] = h(hidden(w.gameObject()));
    }

    // The characters the player owns.
    GameObject& row =
        ui::panel(sheet, "inventoryCharButtons", at(Anchor::BottomLeft, {10, 10}, {600, 72}));
    // Each character has a fixed slot 76 apart, so id 3 sits at 228. Hiding the button of a
    // character the player lacks leaves a gap instead of moving the others.
    for (int id = 0; id < game::kCharCount; ++id) {
        const game::Rgba8 frame = game::frameColour(game::charTable[static_cast<size_t>(id)].card);
        ui::Button& b = ui::imageButton(row, game::charObjectName("sk", id), "",
                                        at(Anchor::Left, {76.0f * id, 0}, {70, 70}), frame.color());
        ui::image(b.gameObject(), "portrait", std::string(game::characterPartrait(id)), ui::fill(6))
            .raycastTarget = false;
        // The component starts without an id; drawCharacters sets it when the character turns up
        // in the owned list.
        b.gameObject().add<game::buttonWithID>();
        charButtons[static_cast<size_t>(id)] = h(hidden(b.gameObject()));
    }

    // The personal statistics, folded under the stat lines.
    GameObject& block =
        ui::panel(sheet, "inventoryStatsBlock", at(Anchor::TopLeft, {10, -292}, {600, 120}), kDark);
    InventoryStatsPersonalValue =
        h(ui::label(block, "InventoryStatsPersonalValue", "", 22, ui::Align::TopLeft, ui::fill(8)));
    inventoryStatsBlock = h(hidden(block));
    inventoryStatsLine = h(hidden(ui::panel(sheet, "inventoryStatsLine",
                                            at(Anchor::TopLeft, {10, -288}, {600, 3}), kCaption)));
}

void CharacterSheet::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::onClick(inventoryStatsOpen, [this, &c] {
        game::show(inventoryStatsBlock, !game::isShown(inventoryStatsBlock));
        // The line copies the block's new state, so the two can't drift apart; it has to come
        // after the toggle.
        game::show(inventoryStatsLine, game::isShown(inventoryStatsBlock));
        c.playClickSound();
    });
    game::onClick(ChangeNicknameButton, [&c] {
        // The name entry module is optional, hence the test. The inventory closes either way.
        if (game::NameEntry* names = c.find<game::NameEntry>()) names->saveNicknameOpen("nickname");
        if (InventoryWindow* inv = c.module<InventoryWindow>())
            game::show(inv->InventoryPanel, false);
        c.playClickSound();
    });
}

// ---- the steps ----

void CharacterSheet::foldStatistics() {
    game::show(inventoryStatsBlock, false);
    game::show(inventoryStatsLine, game::isShown(inventoryStatsBlock));
}

// Weapons are hidden here on each redraw because drawPose only ever switches them on; without
// this, the weapon of the previous item would stay over the figure.
void CharacterSheet::drawSheet(const Json& d) {
    drawHeader(d);
    drawStats(d);
    drawCharacters(d);
    // 15.
    for (const ObjectHandle& w : weapons) game::show(w, false);
}

// Gives the bar's width as a share from 0 to 1: 50 of 200 gives 0.25, and 150 of 100 is capped at
// 1. Positive health with a zero or unusable maximum counts as full.
float CharacterSheet::hpBarScale(double hp, double maxhp) {
    if (!(hp > 0)) return 0;  // 0 / 0, negative hp, and NaN give an empty bar
    if (!(maxhp > 0)) return 1;
    const double q = hp / maxhp;
    return q >= 1 ? 1.0f : static_cast<float>(q);
}

void CharacterSheet::drawHeader(const Json& d) {
    if (has(d, "balance")) game::setText(inventoryPanelBalance, wholeNumber(d, "balance"));
    if (has(d, "name")) {
        const std::optional<std::string> name = getString(d, "name");
        game::setText(inventoryPanelNameTitle, name.value_or(""));
        // An empty name or a single space counts as unnamed and brings up the offer. A name that
        // isn't a string clears the title but doesn't offer a change.
        game::show(ChangeNicknameObj, name && (name->empty() || *name == " "));
    }
    const auto hp = d.find("hp"), maxhp = d.find("maxhp");
    if (hp != d.end() && maxhp != d.end()) {
        // The text is written before the type check, so a malformed value still updates the label,
        // while the bar keeps its last width.
        game::setText(inventoryPanelHpTag, wholeNumber(d, "hp") + "/" + wholeNumber(d, "maxhp"));
        if (hp->is_number() && maxhp->is_number()) {
            if (GameObject* bar = inventoryPanelHpValue.get())
                bar->transform().localScale.x = hpBarScale(hp->get<double>(), maxhp->get<double>());
        } else {
            log::warningWith([&] {
                return "[items] inventory: \"hp\" or \"maxhp\" is not a number: " +
                       previewJson(*hp, 40) + " / " + previewJson(*maxhp, 40);
            });
        }
    }
    if (has(d, "rank")) {
        const std::optional<int> rank = getInt(d, "rank");
        if (!rank) {
            logBadKey(d, "rank", "a number");
        } else if (GameObject* badges = INVRanks.get()) {
            game::setText(InventoryRankValue, "");
            // All badges go off first, since the message gives only the new rank and not which
            // badge was showing.
            for (size_t k = 0; k < badges->childCount(); ++k) badges->child(k)->setActive(false);
            const bool inRange = *rank >= 1 && *rank <= game::kRankPictures;
            // Rank 3 shows child 2. A rank outside the pictures uses the last badge, and the label
            // then carries the difference: four above kRankPictures reads "4".
            const int badge = inRange ? *rank - 1 : game::kRankPictures - 1;
            if (static_cast<size_t>(badge) < badges->childCount())
                badges->child(static_cast<size_t>(badge))->setActive(true);
            if (!inRange)  // a rank below 1 reads negative, as it stands
                game::setText(InventoryRankValue,
                              std::to_string(static_cast<int64_t>(*rank) - game::kRankPictures));
        }
    }
}

void CharacterSheet::drawStats(const Json& d) {
    const game::Language l = controller().currentLanguage();
    if (has(d, "damage"))
        game::setText(inventoryStat1Text,
                      byLanguage(l, "Dmg: ", "Урон: ") + wholeNumber(d, "damage"));
    if (has(d, "armor"))
        game::setText(inventoryStat2Text,
                      byLanguage(l, "Armor: ", "Броня: ") + wholeNumber(d, "armor"));
    if (has(d, "speed"))
        game::setText(inventoryStat3Text,
                      byLanguage(l, "Speed: ", "Скорость: ") + wholeNumber(d, "speed"));
}

// Handles two independent keys: "sks" decides which buttons are visible, "sk" which character is
// selected and drawn. Either may be absent without disturbing the other.
void CharacterSheet::drawCharacters(const Json& d) {
    game::TestSocketIO& c = controller();
    const Json* owned = getArray(d, "sks");
    if (!owned && has(d, "sks")) logBadKey(d, "sks", "a list");
    if (owned) {
        // Hiding all buttons first makes characters that left the list disappear. This happens
        // only with a valid list, so a malformed one keeps the earlier buttons.
        for (const ObjectHandle& b : charButtons) game::show(b, false);
        for (size_t k = 0; k < owned->size(); ++k) {
            const std::optional<int> id =
                asInt((*owned)[k].is_object() ? (*owned)[k].value("i", Json()) : Json());
            if (!id) {
                log::warningWith([&] {
                    return "[items] inventory: \"sks\" entry " + std::to_string(k) +
                           " names no character: " + previewJson((*owned)[k], 80);
                });
                continue;
            }
            // This also guards the array index on the next line against ids outside the character
            // table.
            if (!game::charRow(*id)) continue;  // no button for it
            const ObjectHandle& button = charButtons[static_cast<size_t>(*id)];
            game::show(button, true);
            // The id is set again at each redraw, together with the "selectCharI" action for that
            // button.
            if (GameObject* o = button.get())
                if (auto* row = o->get<game::buttonWithID>())
                    row->setID(c, *id, "selectCharI", "", "", "");
        }
    }
    if (!has(d, "sk")) return;
    const std::optional<int> sk = getInt(d, "sk");
    if (!sk) logBadKey(d, "sk", "a number");
    const bool known = sk && game::charRow(*sk);
    for (size_t id = 0; id < charButtons.size(); ++id)
        if (GameObject* o = charButtons[id].get())
            if (auto* image = o->get<ui::Image>())
                image->setEnabled(!(known && static_cast<int>(id) == *sk));
    for (const ObjectHandle& p : charPictures) game::show(p, false);
    // An unknown or malformed id falls back to character 0, so the figure is never left without a
    // picture. drawPose later works on this remembered handle.
    shownPicture_ = charPictures[known ? static_cast<size_t>(*sk) : 0];
    game::show(shownPicture_, true);
    if (GameObject* picture = shownPicture_.get())
        for (size_t p : {2u, 1u, 0u, 3u})
            if (p < picture->childCount()) childAt(*picture, p).setActive(false);
}

// Adds the pose and weapons to the picture drawCharacters chose. For "axe" it shows pose child 3
// and weapon 6, weaponAXE; the second weapon stays -1 and is skipped.
void CharacterSheet::drawPose(const Json* hands) {
    if (!hands) return;
    const std::optional<std::string> type = getString(*hands, "t");
    if (!type) return;  // the cell's own step logged it
    const Pose* pose = poseOf(*type);
    if (!pose) return;
    if (GameObject* picture = shownPicture_.get())
        if (static_cast<size_t>(pose->pose) < picture->childCount())
            childAt(*picture, static_cast<size_t>(pose->pose)).setActive(true);
    for (int w : {pose->weapon, pose->weapon2})
        if (w >= 0) game::show(weapons[static_cast<size_t>(w)], true);
}

void CharacterSheet::drawStatistics(const Json& d) {
    // The four values share one label, so it is rewritten only when all are present; otherwise the
    // previous text stays whole.
    if (!has(d, "ex") || !has(d, "me") || !has(d, "pvp") || !has(d, "pve")) return;
    const bool en = controller().currentLanguage() == game::Language::English;
    const std::string text =
        std::string(en ? "Rank progress (exp): " : "Прогресс ранга (опыт): ") +
        wholeNumber(d, "ex") + "/" + wholeNumber(d, "me") +
        (en ? "\nSurvivors killed: " : "\nУничтожено выживших: ") + wholeNumber(d, "pvp") +
        (en ? "\nMonsters killed: " : "\nУничтожено монстров: ") + wholeNumber(d, "pve");
    game::setText(InventoryStatsPersonalValue, text);
}

}  // namespace rot::items
