/*
 * Builds the widgets of three inventory sub-panels and then redraws them from the JSON of the
 * "inventory" message. buildViews must come first: it finds the inventory window, hangs the
 * widgets in its panels and fills the handles that everything later works through. run ties the
 * buttons to controller tasks, and the draw steps write texts, visibility and item cells. A
 * missing list leaves its cells or text as they were, while a missing offer or missing storage
 * details hide their part. Lists and objects of the wrong type are logged and otherwise treated as
 * missing. Between draws the storage and the sleeping bag share one pair of cell containers,
 * tracked by gridOwner.
 */
#include "items/container_panels.h"

#include <string>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/drag_and_drop.h"
#include "items/inventory_window.h"
#include "items/item_record.h"
#include "items/window_kit.h"
#include "platform/base/log.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

namespace {

using game::byLanguage;
using game::Caption;
using game::Language;
using ui::Anchor;
using ui::at;
using namespace kit;

// Each row is a label's object name, its English text and its Russian text. The names must match
// those given to ui::label or captionButton in the build methods. Texts that depend on the message
// are not here; the draw steps write them.
constexpr Caption kCaptions[] = {
    {"classicBedTitle", "Sleeping bag", "Спальный мешок"},
    {"campfireAccessTitle", "Access:", "Доступ:"},
    {"campfireFuelText", "Fuel", "Топливо"},
    {"campfirePersonalTitle", "personal", "личный"},
    {"campfireClanTitle", "clan", "клан"},
    {"campfireAllTitle", "for all", "общий"},
};

// Stands in for an entry the server left out: the cell is drawn empty, never with its last item.
const Json& emptyRecord() {
    // One static object serves every caller, so the pointer that the campfire and workbench loops
    // take to it stays valid.
    static const Json empty = Json{{"t", "empty"}};
    return empty;
}

// The list under `key`, or nullptr with a log line when it is something else.
const Json* listIn(const Json& d, std::string_view key) {
    const Json* list = getArray(d, key);
    // Only a key that is present with another type is logged. A missing key is normal and returns
    // nullptr silently, so callers need a single null test for both cases.
    if (!list && has(d, key))
        log::warningWith([&] {
            return "[items] inventory: \"" + std::string(key) +
                   "\" is not a list: " + previewJson(d[std::string(key)], 120);
        });
    return list;
}

// The campfire history's verb of an entry's "t".
const char* historyVerb(std::optional<int> t, Language l) {
    // A missing "t" becomes -1 and falls to the default with the unknown values. The empty verb
    // keeps the history entry, which then shows just the name and the object.
    switch (t.value_or(-1)) {
        case 0:
            return byLanguage(l, "<color=#C19A38>made</color>", "<color=#C19A38>разводит</color>");
        case 1:
            return byLanguage(l, "<color=#92B751>put</color>", "<color=#92B751>помещает</color>");
        case 2:
            return byLanguage(l, "<color=#C85151>took</color>", "<color=#C85151>забирает</color>");
        case 3:
            return byLanguage(l, "changes access to", "меняет доступ на");
        default:
            return "";
    }
}

ui::Label& text(GameObject& parent, std::string name, int size, const ui::Placement& place,
                ui::Align align = ui::Align::TopLeft) {
    ui::Label& l = ui::label(parent, std::move(name), "", size, align, place);
    // The label is no pointer target, so text laid over a panel does not take clicks or drags
    // meant for what lies under it.
    l.raycastTarget = false;
    return l;
}

}  // namespace

ContainerPanels::ContainerPanels(game::TestSocketIO& controller) : GameModule(controller) {
    // Registers this object under the ContainerSteps interface, so the caller of the steps needs
    // no knowledge of this class.
    controller.provide<ContainerSteps>(*this);
}

std::span<const Caption> ContainerPanels::captions() const {
    // The span points at a constant with static lifetime, so it may be kept after the call.
    return kCaptions;
}

void ContainerPanels::buildViews(GameObject&) {
    // The widgets go into the inventory window's own panels, not into the panels argument. That
    // window must therefore have built its panels already: an empty panel handle skips its whole
    // sub-panel, and the handles that would have been filled stay empty.
    inventory_ = controller().module<InventoryWindow>();
    if (!inventory_) {
        log::error("[items] the container panels have no inventory to sit in");
        return;
    }
    if (GameObject* p = inventory_->classicBedPanel.get()) buildStoragePanel(*p);
    if (GameObject* p = inventory_->campfirePanel.get()) buildCampfirePanel(*p);
    if (GameObject* p = inventory_->workbenchPanel.get()) buildWorkbenchPanel(*p);
}

void ContainerPanels::buildStoragePanel(GameObject& panel) {
    // The storage icon and the bed icon occupy the same rectangle, so one of them must be hidden
    // at any time. The storage's starts hidden, and drawStorage and drawSleepingBag swap the two.
    GameObject& storageIcon = ui::image(panel, "storageStorageTitleIcon", "storageIcon",
                                        at(Anchor::TopLeft, {220, -10}, {56, 56}))
                                  .gameObject();
    storageStorageTitleIcon = h(hidden(storageIcon));
    bedStorageTitleIcon = h(ui::image(panel, "bedStorageTitleIcon", "bedIcon",
                                      at(Anchor::TopLeft, {220, -10}, {56, 56})));
    classicBedTitle = h(ui::label(panel, "classicBedTitle", "Спальный мешок", 32, ui::Align::Left,
                                  at(Anchor::TopLeft, {286, -10}, {324, 56})));

    // Both grids' cells, five to a row, in one scroll view.
    ui::ScrollList scroll =
        ui::scrollList(panel, "classicBedScroll", at(Anchor::TopLeft, {10, -74}, {600, 246}));
    classicBedScroll = h(scroll.scroll);
    GameObject& grid = ui::panel(scroll.content, "classicBedGrid", ui::fill());
    // The height starts at 0 because there are no cells yet. drawGrid sets it from the number of
    // rows, which gives the scroll view its content height.
    grid.add<ui::LayoutElement>().preferredHeight = 0;
    classicBedGrid = grid.handle();
    // Both grids get the same two holders, so the cells of only one can be in them at a time.
    // drawGrid settles which before it fits a grid.
    bed.frames = storage.frames = h(cellHolder(grid, "classicBedListBg", ui::fill(), 5));
    bed.cells = storage.cells = h(cellHolder(grid, "classicBedList", ui::fill(), 5));

    // The storage's details and its two switches.
    GameObject& details = ui::panel(panel, "publicStorageDetailsObj",
                                    at(Anchor::TopLeft, {10, -328}, {350, 162}), kDark);
    InventoryChestDetailsText = h(text(details, "InventoryChestDetailsText", 15, ui::fill(6)));
    publicStorageDetailsObj = h(hidden(details));
    GameObject& clan =
        ui::panel(panel, "storageClanSwitch", at(Anchor::TopLeft, {370, -328}, {240, 46}));
    GameObject& clanButton = captionButton(clan, "InventoryChestClanButton",
                                           "InventoryChestClanButtonText", "", ui::fill(), 17);
    InventoryChestClanButton = clanButton.handle();
    // The caption is taken as the button's first child. Anything that captionButton put before it
    // would receive the text that drawStorageDetails writes.
    InventoryChestClanButtonText = clanButton.child(0)->handle();
    storageClanSwitch = h(hidden(clan));
    GameObject& lock =
        ui::panel(panel, "storageLockSwitch", at(Anchor::TopLeft, {370, -380}, {240, 46}));
    GameObject& fixButton = captionButton(lock, "InventoryChestFixButton", "InventoryChestFixText",
                                          "", ui::fill(), 15, kMark);
    InventoryChestFixButton = fixButton.handle();
    InventoryChestFixText = fixButton.child(0)->handle();
    storageLockSwitch = h(hidden(lock));

    // The extension offer of the sleeping bag or the storage.
    GameObject& offer =
        ui::panel(panel, "classicExtendBed", at(Anchor::BottomRight, {-10, 10}, {240, 60}), kDark);
    classicExtendBed = offer.handle();
    classicExtendBedText =
        h(text(offer, "classicExtendBedText", 16, at(Anchor::TopLeft, {6, -2}, {228, 22})));
    classicExtendBedPrice = h(ui::label(offer, "classicExtendBedPrice", "", 24, ui::Align::Right,
                                        at(Anchor::BottomLeft, {6, 2}, {90, 34})));
    // Coin and gems share one spot beside the price; drawOffer shows exactly one of them.
    classicExtendBedGrimcoin = h(ui::image(offer, "classicExtendBedGrimcoin", "coin",
                                           at(Anchor::BottomLeft, {100, 3}, {32, 32})));
    classicExtendBedGems = h(ui::image(offer, "classicExtendBedGems", "gems",
                                       at(Anchor::BottomLeft, {100, 3}, {32, 32})));
    classicExtendBedBuy = h(captionButton(offer, "classicExtendBedBuy", "classicExtendBedBuyText",
                                          "+", at(Anchor::BottomRight, {-4, 3}, {90, 34}), 28));
    hidden(offer);
}

void ContainerPanels::buildCampfirePanel(GameObject& panel) {
    GameObject& access =
        ui::panel(panel, "campfireAccessObj", at(Anchor::TopLeft, {10, -10}, {600, 50}));
    campfireAccessObj = access.handle();
    ui::label(access, "campfireAccessTitle", "Доступ:", 24, ui::Align::Left,
              at(Anchor::Left, {0, 0}, {120, 50}));
    // Each row carries the address of the member handle that its button fills, so the three
    // buttons come from one loop. They start at x 125, 285 and 445 and are 150 wide, which leaves
    // gaps of 10 and ends at 595 inside the 600 wide row.
    const struct {
        const char *button, *title, *initial;
        ObjectHandle* out;
    } buttons[] = {
        {"campfirePersonalButton", "campfirePersonalTitle", "личный", &campfirePersonalButton},
        {"campfireClanButton", "campfireClanTitle", "клан", &campfireClanButton},
        {"campfireAllButton", "campfireAllTitle", "общий", &campfireAllButton}};
    for (int k = 0; k < 3; ++k)
        *buttons[k].out =
            h(captionButton(access, buttons[k].button, buttons[k].title, buttons[k].initial,
                            at(Anchor::Left, {125.0f + 160.0f * k, 0}, {150, 46}), 22));

    // Four fire cells over four plain ones, and the fuel beside them.
    GameObject& fire =
        cellHolder(panel, "campfireSlots1", at(Anchor::TopLeft, {10, -70}, {480, 116}), 4);
    campfireSlots1 = fire.handle();
    GameObject& plain =
        cellHolder(panel, "campfireSlots2", at(Anchor::TopLeft, {10, -192}, {480, 116}), 4);
    campfireSlots2 = plain.handle();
    // Cell k has slot number 700 + k, and drawCampfire passes the same sum to fillCell, so the two
    // must change together. Cells 0 to 3 go to the upper holder, 4 to 7 to the lower one, and the
    // fuel cell follows at index 8 with slot 708.
    for (int k = 0; k < 8; ++k)
        campfireCells[static_cast<size_t>(k)] =
            newCell(k < 4 ? fire : plain, "campfireSlot" + std::to_string(k), 700 + k);
    ui::label(panel, "campfireFuelText", "Топливо", 22, ui::Align::Center,
              at(Anchor::TopRight, {-4, -76}, {116, 36}));
    GameObject& fuel =
        ui::panel(panel, "campfireFuelSlotHolder", at(Anchor::TopRight, {-4, -116}, {116, 116}));
    campfireCells[8] = newCell(fuel, "campfireFuelSlot", 708);

    campfireDetails =
        h(text(panel, "campfireDetails", 18, at(Anchor::TopLeft, {10, -316}, {250, 174})));
    GameObject& history =
        ui::panel(panel, "campfireHistoryBox", at(Anchor::TopLeft, {268, -316}, {342, 174}), kDark);
    campfireHistory = h(text(history, "campfireHistory", 15, ui::fill(6)));
}

void ContainerPanels::buildWorkbenchPanel(GameObject& panel) {
    workbenchInterfaceTitle = h(text(panel, "workbenchInterfaceTitle", 30,
                                     at(Anchor::TopLeft, {10, -8}, {600, 40}), ui::Align::Left));
    GameObject& first =
        ui::panel(panel, "workbenchItem1Holder", at(Anchor::TopLeft, {10, -52}, {116, 116}));
    // Slots 600 and 601 must agree with the 600 + k that drawWorkbench passes to fillCell.
    workbenchCells[0] = newCell(first, "workbenchItem1", 600);
    workbenchInterfaceFirstItem = h(text(panel, "workbenchInterfaceFirstItem", 19,
                                         at(Anchor::TopLeft, {136, -56}, {474, 110})));
    GameObject& second =
        ui::panel(panel, "workbenchItem2Holder", at(Anchor::TopLeft, {10, -174}, {116, 116}));
    workbenchCells[1] = newCell(second, "workbenchItem2", 601);
    workbenchInterfaceSecondItem = h(text(panel, "workbenchInterfaceSecondItem", 19,
                                          at(Anchor::TopLeft, {136, -178}, {474, 110})));
    workbenchInterfaceDetails = h(
        text(panel, "workbenchInterfaceDetails", 15, at(Anchor::TopLeft, {10, -296}, {600, 134})));
    GameObject& upgrade =
        captionButton(panel, "workbenchButtonUpgrade", "workbenchInterfaceUpgradeItem", "",
                      at(Anchor::BottomRight, {-10, 8}, {300, 50}), 24, kMark);
    workbenchButtonUpgrade = upgrade.handle();
    workbenchInterfaceUpgradeItem = upgrade.child(0)->handle();
}

void ContainerPanels::run(game::Hook hook, float) {
    // The handlers are attached at this one hook, after the buttons exist; the other hooks have
    // nothing to do here.
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // Each plays the click sound last.
    const auto task = [&c](const ObjectHandle& button, const char* name) {
        // The handler outlives this method. Capturing c by reference still holds, because c refers
        // to the controller itself and not to a local object, and name is copied as a pointer to a
        // string literal.
        game::onClick(button, [&c, name] {
            c.callTask(name);
            c.playClickSound();
        });
    };
    game::onClick(classicExtendBedBuy, [this, &c] {
        // The one buy button of both offers; the window hides without clearing the selection.
        c.callTask("buyExtendBed");
        // The pointer is tested at click time because it stays null when buildViews found no
        // inventory window.
        if (inventory_) game::show(inventory_->InventoryPanel, false);
        c.playClickSound();
    });
    task(InventoryChestFixButton, "fixStorage");
    task(InventoryChestClanButton, "clanStorage");
    task(campfirePersonalButton, "fpPersonal");
    task(campfireClanButton, "fpClan");
    task(campfireAllButton, "fpAll");
    task(workbenchButtonUpgrade, "upItem");
}

// ---- the storage and the sleeping bag ----

void ContainerPanels::drawOffer(const Json& d, std::string_view key) {
    // No offer under the key hides the box, so an offer from an earlier draw, perhaps for the
    // other container, cannot stay on screen.
    const Json* offer = getObject(d, key);
    if (!offer) {
        if (has(d, key))
            log::warningWith([&] {
                return "[items] inventory: \"" + std::string(key) +
                       "\" is no object: " + previewJson(d[std::string(key)], 80);
            });
        game::show(classicExtendBed, false);
        return;
    }
    game::show(classicExtendBed, true);
    // An offer without "price" keeps the price text of the last one.
    if (has(*offer, "price")) game::setText(classicExtendBedPrice, wholeNumber(*offer, "price"));
    // The presence of "gem" alone picks the currency and its value is not read: {"price": 50}
    // shows the coin, {"price": 50, "gem": 1} shows the gems.
    const bool inGems = has(*offer, "gem");
    game::show(classicExtendBedGrimcoin, !inGems);
    game::show(classicExtendBedGems, inGems);
    game::setText(classicExtendBedText, byLanguage(controller().currentLanguage(),
                                                   "Extend by 4 cells:", "Расширить на 4 ячейки:"));
}

void ContainerPanels::drawBedHeader(const Json& d) {
    // The sleeping bag shares its panel with the storage, so the switches and details that a
    // storage draw may have left visible are hidden first.
    game::show(storageClanSwitch, false);
    game::show(storageLockSwitch, false);
    game::show(publicStorageDetailsObj, false);
    drawOffer(d, "extendBed");
}

void ContainerPanels::drawGrid(GrowableGrid& grid, const Json& list, int s0,
                               std::string_view what) {
    const int n = countOf(list);
    // Also true on the very first draw, when gridOwner is null. Say the bed's 8 cells are in the
    // containers and a storage of 12 arrives: the bed's list is emptied and its count set to 0,
    // and the storage's count becomes -1. No real list has that size, so fit cannot take the old
    // cells for a match, even if the storage had 12 entries last time.
    if (gridOwner != &grid) {
        // The containers hold the other grid's cells (or none yet): make this one's again.
        GrowableGrid& other = &grid == &bed ? storage : bed;
        other.list.clear();
        other.count = 0;
        grid.count = -1;
    }
    // The fit must precede the loop below, which fills the cells it leaves in the grid. The owner
    // is recorded afterwards, so the next draw of the same grid skips the reset above.
    grid.fit(controller(), n, s0);
    gridOwner = &grid;
    // Integer division rounds the rows up at five cells to a row: 12 entries give 16 / 5 = 3 rows,
    // 10 give 14 / 5 = 2, and an empty list gives 0 and so no height. Each row takes kCellSize +
    // 6.
    if (GameObject* g = classicBedGrid.get())
        if (auto* le = g->get<ui::LayoutElement>())
            le->preferredHeight = static_cast<float>((n + 4) / 5) * (kCellSize + 6);
    // Entry k goes to slot s0 + k, so the third storage entry lands in slot 402 and the third bed
    // entry in 803. A position without a widget is skipped and the others are still filled.
    for (int k = 0; k < n; ++k)
        if (ItemSlotWidget* cell = grid.cell(static_cast<size_t>(k)))
            fillCell(controller(), cell, &list[static_cast<size_t>(k)], s0 + k, "empty",
                     DragSource::Kept, std::string(what) + " entry " + std::to_string(k));
}

void ContainerPanels::drawSleepingBag(const Json& d) {
    game::show(storageStorageTitleIcon, false);
    game::show(bedStorageTitleIcon, true);
    // An empty list shrinks the grid to no cells, whereas a missing one skips drawGrid and changes
    // neither the cells nor gridOwner.
    if (const Json* list = listIn(d, "bedSlots")) drawGrid(bed, *list, kBedFirstSlot, "bed");
}

void ContainerPanels::drawStorage(const Json& d) {
    // The storage draws its offer and details within this one step, while the sleeping bag has its
    // offer drawn by drawBedHeader.
    drawOffer(d, "extendStorage");
    const Language l = controller().currentLanguage();
    game::setText(classicBedTitle, byLanguage(l, "Storage", "Хранилище"));
    game::show(storageStorageTitleIcon, true);
    game::show(bedStorageTitleIcon, false);
    if (const Json* list = listIn(d, "storage"))
        drawGrid(storage, *list, kStorageFirstSlot, "storage");
    drawStorageDetails(d);
}

void ContainerPanels::drawStorageDetails(const Json& d) {
    // Everything is hidden before the checks, so each early return below, up to the point where
    // the parts are shown, leaves no details of an earlier storage behind.
    game::show(storageClanSwitch, false);
    game::show(storageLockSwitch, false);
    game::show(publicStorageDetailsObj, false);
    if (!has(d, "stC") || !has(d, "stP")) return;
    const std::optional<int> clan = getInt(d, "stC");
    // "stP" is only checked for being a number here; its text is made further down by wholeNumber.
    if (!clan || !getInt(d, "stP")) {
        log::warningWith([&] {
            return "[items] inventory: the storage's \"stC\" or \"stP\" is not a number: " +
                   previewJson(d["stC"], 40) + ", " + previewJson(d["stP"], 40);
        });
        return;
    }
    game::show(storageClanSwitch, true);
    game::show(storageLockSwitch, true);
    game::show(publicStorageDetailsObj, true);
    const Language l = controller().currentLanguage();
    // Only -1 means no clan access. Any other number, 0 included, counts as granted: the details
    // then say yes and the button offers to disable the access.
    const bool granted = *clan != -1;
    const std::string word = granted ? byLanguage(l, "yes", "да") : byLanguage(l, "no", "нет");
    game::setText(InventoryChestClanButtonText,
                  granted ? byLanguage(l, "Disable clan access", "Запретить доступ клану")
                          : byLanguage(l, "Enable clan access", "Разрешить доступ клану"));
    game::setText(InventoryChestFixText,
                  byLanguage(l, "Repair +25% durability", "Восстановить +25% прочности"));
    const std::optional<std::string> owner = getString(d, "stO");
    // By now the parts are visible and both captions are written, so a missing owner costs only
    // the details text.
    if (!owner) {
        log::warningWith([&] {
            return "[items] inventory: the storage's owner \"stO\" is missing or no text: " +
                   previewJson(has(d, "stO") ? d["stO"] : Json(), 40);
        });
        return;  // the details keep what they said
    }
    const std::string percent = wholeNumber(d, "stP");
    game::setText(
        InventoryChestDetailsText,
        l == Language::English
            ? "Owner: " + *owner + "\nClan access: " + word + "\nDurability: " + percent +
                  "%\n\nTo prevent the storage from being destroyed, periodically use repair kits "
                  "(can be created in the Craft section)."
            : "Владелец: " + *owner + "\nДоступ для клана: " + word + "\nПрочность: " + percent +
                  "%\n\nЧтобы хранилище не было разрушено, ремонтируйте его с помощью "
                  "рем.наборов (можно создать в разделе крафта).");
}

// ---- the campfire ----

void ContainerPanels::drawCampfire(const Json& d) {
    const Language l = controller().currentLanguage();
    // 1-2.
    game::show(campfireAccessObj, has(d, "stA"));
    // The index is the access level from "a": 0 personal, 1 clan, 2 for all. The order must match
    // the words chosen below.
    const ObjectHandle* levels[] = {&campfirePersonalButton, &campfireClanButton,
                                    &campfireAllButton};
    const Json* access = getObject(d, "stD");
    if (!access && has(d, "stD"))
        log::warningWith([&] {
            return "[items] inventory: \"stD\" is no object: " + previewJson(d["stD"], 80);
        });
    if (access) {
        // All three are enabled before the current level's button is disabled, which releases the
        // one from the last draw. With "a" = 1 only the clan button is off. A missing or out of
        // range level, such as 3, leaves all three enabled and the access word empty.
        for (const ObjectHandle* b : levels) game::setInteractable(*b, true);
        const std::optional<int> level = getInt(*access, "a");
        std::string word;
        if (level && *level >= 0 && *level <= 2) {
            game::setInteractable(*levels[*level], false);
            word = *level == 0   ? byLanguage(l, "personal", "личный")
                   : *level == 1 ? byLanguage(l, "clan", "клановый")
                                 : byLanguage(l, "for all", "общий");
        }
        // 3.
        const std::optional<std::string> owner = getString(*access, "o");
        // The owner comes from "stD" but the durability from the message itself. If either is
        // missing, the old details stay, though the buttons above have already changed.
        if (owner && has(d, "stP"))
            game::setText(campfireDetails, byLanguage(l, "Owner: ", "Владелец: ") + *owner +
                                               byLanguage(l, "\nAccess: ", "\nДоступ: ") + word +
                                               byLanguage(l, "\nDurability: ", "\nПрочность: ") +
                                               wholeNumber(d, "stP") + "%");
    }
    // 4-5.
    if (const Json* history = listIn(d, "stH")) {
        // The text is rebuilt from nothing on each draw, so an empty list clears the history.
        std::string joined;
        bool first = true;
        for (size_t k = 0; k < history->size(); ++k) {
            const Json& e = (*history)[k];
            const std::optional<std::string> who = getString(e, "n"), what = getString(e, "o");
            if (!who || !what) {
                log::warningWith([&] {
                    return "[items] inventory: campfire history entry " + std::to_string(k) +
                           " is skipped: " + previewJson(e, 80);
                });
                continue;
            }
            // The separator depends on what was written and not on k. If entry 0 is skipped, the
            // text starts directly with entry 1 and has no blank lines at its top.
            if (!first) joined += "\n\n";
            first = false;
            joined += *who + " " + historyVerb(getInt(e, "t"), l) + " " + *what;
        }
        game::setText(campfireHistory, std::move(joined));
    }
    // 6. The switch comes before the cells.
    if (inventory_) {
        inventory_->InventoryPanelSwitch("fp");
        // Clearing after the switch leaves the field empty whatever the switch wrote into it.
        inventory_->InventoryActualPanel.clear();
    }
    // 7.
    const Json* list = listIn(d, "fire");
    // Without a list the cells keep their items, but the panel has already been switched.
    if (!list) return;
    for (int k = 0; k < kCampfireCells; ++k) {
        // All nine cells are filled on every draw. A list of 6 leaves cells 6, 7 and the fuel cell
        // 8 empty, and entries past the ninth are ignored.
        const Json* entry = k < countOf(*list) ? &(*list)[static_cast<size_t>(k)] : &emptyRecord();
        const bool fireCell = k < 4;
        // Only the upper four cells get the "emptyFp" picture and the Switched drag source; the
        // fuel cell is filled like the plain ones.
        fillCell(controller(), campfireCells[static_cast<size_t>(k)].get(), entry, 700 + k,
                 fireCell ? "emptyFp" : "empty", fireCell ? DragSource::Switched : DragSource::Kept,
                 "campfire entry " + std::to_string(k));
    }
}

// ---- the workbench ----

void ContainerPanels::drawWorkbench(const Json& d) {
    if (const Json* list = listIn(d, "bench")) {
        for (int k = 0; k < kWorkbenchCells; ++k) {
            // A short list empties the remaining cell instead of leaving its last item there, and
            // entries past the second are ignored.
            const Json* entry =
                k < countOf(*list) ? &(*list)[static_cast<size_t>(k)] : &emptyRecord();
            fillCell(controller(), workbenchCells[static_cast<size_t>(k)].get(), entry, 600 + k,
                     "empty", DragSource::Kept, "workbench entry " + std::to_string(k));
        }
    }
    const Language l = controller().currentLanguage();
    // These texts are not in kCaptions, so they take the current language again at each draw,
    // whether or not the message has a "bench" list.
    game::setText(workbenchInterfaceTitle, byLanguage(l, "Workbench.", "Верстак."));
    game::setText(
        workbenchInterfaceFirstItem,
        byLanguage(l, "Place in this slot the item on which you want to apply the upgrade.",
                   "Поместите в эту ячейку предмет, на который нужно применить улучшение."));
    game::setText(
        workbenchInterfaceSecondItem,
        byLanguage(l, "Place in this slot the resource with which the item will be upgraded.",
                   "Поместите в эту ячейку ресурс, которым будет улучшен предмет."));
    game::setText(workbenchInterfaceUpgradeItem,
                  byLanguage(l, "Improve an item", "Улучшить предмет"));
    // The details are one text made of five numbers, so one missing key keeps the whole old text
    // and no half-filled sentence appears.
    for (const char* key : {"benchLvl", "benchDone", "benchMax", "benchRare", "benchLeg"})
        if (!has(d, key)) return;  // the details keep what they said
    // The order here fixes the indexes used below. Values 3, 5, 10, 20 and 4 read as level "3 (
    // 5/10 )", a rare chance of 20% and a legendary chance of 4%.
    const std::string numbers[] = {wholeNumber(d, "benchLvl"), wholeNumber(d, "benchDone"),
                                   wholeNumber(d, "benchMax"), wholeNumber(d, "benchRare"),
                                   wholeNumber(d, "benchLeg")};
    const bool en = l == Language::English;
    game::setText(
        workbenchInterfaceDetails,
        std::string(en ? "Each upgrade increases your mechanic skill.\n\nThe power of the upgrade "
                         "depends on the mechanic's skill.\n\nYour mechanic skill level: "
                       : "Каждое улучшение повышает ваш навык механика.\n\nСила улучшения "
                         "зависит от навыка механика.\n\nВаш уровень навыка механика: ") +
            numbers[0] + " ( " + numbers[1] + "/" + numbers[2] +
            (en ? " )\n\nRare upgrade chance: " : " )\n\nШанс на редкое улучшение: ") + numbers[3] +
            (en ? "%\nLegendary upgrade chance: " : "%\nШанс на легендарное улучшение: ") +
            numbers[4] + "%");
}

}  // namespace rot::items
