// The inventory window's layout, its dialogs (split, drop, destroy), the HUD's item buttons, and
// the captions set at start-up.
#include <string>

#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "items/drag_and_drop.h"
#include "items/inventory_window.h"
#include "items/window_kit.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

namespace {

using game::Caption;
using ui::Anchor;
using ui::at;
using namespace kit;

// Texts with a Russian form of the window's own only; the captions set the English one.
constexpr const char* kTradeInfoRu =
    "Эти ячейки используются для обмена с другими игроками. Положите в них предметы, которые "
    "собираетесь обменять. После обмена предметы можно перенести из этих ячеек в инвентарь. Перед "
    "обменом убедитесь, что предметы, которые предлагает игрок, лежат в его ячейках обмена (вы "
    "увидите их во время обмена).\nЧтобы обменяться предметами, нажмите в игре на персонажа: "
    "откроется панель действий, где нужно выбрать \"Пригласить к обмену\".";

// The first string of a row repeats the name a label gets in the builders below, so rename both
// together. A row with nullptr relies on its label being built with the Russian text, as
// "inventoryTitleText" is. A label built empty, such as "DropItemQuestionText", needs both
// languages here or it would have no Russian text.
constexpr Caption kCaptions[] = {
    {"inventoryTitleText", "Inventory", nullptr},
    {"inventoryBackpackTitleText", "Backpack", nullptr},
    {"inventoryNobackpackText", "You don't have backpack", nullptr},
    {"openBedTitle", "Bed", "Кровать"},
    {"backToCharTitle", "Character", "Персонаж"},
    {"InventoryTradeInfoText",
     "These slots are used for trading with other players. You can place items that you are going "
     "to trade. After the exchange, you can move the items from these slots to your inventory. "
     "Before trading with other players, make sure that the items that the player offers you are "
     "in his exchange boxes (you will see them during the active trade).\nTo exchange items "
     "between players, tap on the character in the game and you will see the panel with a "
     "selection of actions where you have to choose \"Invite to trade\".",
     nullptr},
    {"InventoryTradeProcessInfoText",
     "The \"Complete\" button will be available when both players are ready for the trade. Check "
     "the items carefully!",
     nullptr},
    {"InventoryTradeCancelText", "Cancel trade", nullptr},
    {"InventoryTradeCompleteText1", "Complete", nullptr},
    {"InventoryTradeCompleteText2", "Complete", nullptr},
    {"InventoryTradeReadyButtonText", "Ready", nullptr},
    {"InventoryTradeNotReadyButtonText", "Change offer", nullptr},
    {"InventoryTradeConfirmedOneText", "Ready", nullptr},
    {"InventoryTradeConfirmedTwoText", "Ready", nullptr},
    // The item actions. The Russian destroy text has the blank before the colour the original
    // ran into the word before it.
    {"destroyItemText",
     "Are you sure you want to destroy this item?\n\nThis item is untradable, so it will be "
     "<color=#FF1F29>completely destroyed</color>!",
     "Вы уверены, что хотите уничтожить этот предмет?\n\nЭтот предмет нельзя передавать, поэтому "
     "он будет <color=#FF1F29>полностью уничтожен</color>!"},
    {"destroyItemCancelTitle", "Cancel", "Отменить"},
    {"destroyItemAcceptTitle", "Destroy", "Уничтожить"},
    {"DropItemQuestionText", "Drop item from inventory?", "Выбросить предмет?"},
    {"DropItemQuestionYesText", "Yes", "Да"},
    {"DropItemQuestionNoText", "No", "Нет"},
    {"inventoryUseButtonText", "Equip (use)", nullptr},
    {"inventorySplitButtonText", "Split", nullptr},
    {"inventoryDropButtonText", "Drop", "Выбросить"},
    {"inventoryInfoButtonText", "Info", "Инфо"},
};

}  // namespace

// The span looks into a constant table with static storage, so it stays valid after the window is
// gone.
std::span<const Caption> InventoryWindow::captions() const {
    return kCaptions;
}

// Fills the handles that the redraw and the window's operations work through, so it has to run
// before them. The HUD buttons, the window and the dialogs become siblings under `panels`: hiding
// the window leaves the other two as they are.
void InventoryWindow::buildViews(GameObject& panels) {
    buildHudButtons(panels);
    buildWindow(panels);
    buildDialogs(panels);
    // The drag layer, above the windows.
    if (GameObject* canvas = controller().objects().canvas.get()) {
        // dragInProgress counts this layer's children, so nothing but a dragged item may be
        // parented here; a permanent child would keep HideInventory from ever closing the window.
        // With no canvas there is no layer, and no drag is ever reported.
        GameObject& layer = ui::panel(*canvas, "DraggableSlot", ui::fill());
        layer.setTag(std::string(kDragLayerTag));
        DraggableSlot = layer.handle();
    }
}

void InventoryWindow::buildHudButtons(GameObject& panels) {
    GameObject& hud = ui::panel(panels, "ItemHudButtons", ui::fill());
    ItemHudButtons = hud.handle();
    // The bag button lies under the HUD's container icon.
    OpenInventoryBagButton = h(ui::imageButton(hud, "OpenInventoryBagButton", "",
                                               at(Anchor::BottomRight, {-270, 60}, {120, 120}),
                                               Color::rgba8(150, 120, 70)));
    // An alpha of 40 out of 255 leaves just a faint white tint, so what lies under the button
    // stays visible. The classic quick slot buttons below use the same colour.
    quickSlotButton = h(ui::imageButton(hud, "quickSlotButton", "",
                                        at(Anchor::BottomRight, {-210, 300}, {130, 130}),
                                        Color::rgba8(255, 255, 255, 40)));
    giftButton = h(ui::imageButton(hud, "giftButton", "gift3",
                                   at(Anchor::TopRight, {-200, -110}, {100, 100}),
                                   Color::rgba8(200, 90, 90)));
    // The classic quick slots' buttons lie over the HUD's four quick-slot widgets.
    GameObject& quick = ui::panel(hud, "QuickSlotsButtons", ui::fill());
    // The four buttons stand 130 apart and centred on the bottom edge: k = 0 gives -1 * 130 - 65 =
    // -195, then come -65, 65 and 195. With a width of 120, a gap of 10 remains between
    // neighbours.
    for (int k = 0; k < 4; ++k)
        QuickSlotsButtons[k] = h(ui::imageButton(
            quick, "QuickSlotsButton" + std::to_string(k + 1), "",
            at(Anchor::Bottom, {static_cast<float>(k - 1) * 130 - 65, 30}, {120, 120}),
            Color::rgba8(255, 255, 255, 40)));
    // Decided once, while building, so the controller's mode has to be set before buildViews runs.
    quick.setActive(controller().mode.isClassic);
}

// Everything here hangs under the one window object, so a single show or hide covers it all.
// Offsets count from the named anchor, with y negative downwards, which is why lower blocks have
// larger negative values. The window is hidden last, once its contents are in place.
void InventoryWindow::buildWindow(GameObject& panels) {
    GameObject& win =
        ui::panel(panels, "InventoryPanel", at(Anchor::Center, {0, 50}, {1700, 860}), kWindow);
    InventoryPanel = win.handle();
    ui::label(win, "inventoryTitleText", "Инвентарь", 44, ui::Align::TopLeft,
              at(Anchor::TopLeft, {25, -15}, {380, 60}));
    CloseInventoryButton =
        h(captionButton(win, "CloseInventoryButton", "CloseInventoryText", "X",
                        at(Anchor::TopRight, {-15, -15}, {70, 70}), 36, Color::rgba8(150, 40, 40)));
    // Empty until an event brings "g"; step 9 of inventory() then writes the amount.
    gemsInInventoryText = h(ui::label(win, "gemsInInventoryText", "", 34, ui::Align::Right,
                                      at(Anchor::TopRight, {-100, -20}, {300, 50})));

    // Equipment, and the classic quick slots below it.
    GameObject& hands =
        cellHolder(win, "InventoryHandsList", at(Anchor::TopLeft, {25, -75}, {380, 120}), 3);
    InventoryHandsList = hands.handle();
    // The order is fixed by use: drawCells fills index 0 from "hands", 1 from "bag" and 2 from
    // "pocket". The numbers 100 to 102 follow the index, and the clothes go on with 103 to 105 in
    // the same way.
    const char* handNames[] = {"hands", "bag", "pocket"};
    for (int k = 0; k < 3; ++k) handsCells[k] = newCell(hands, handNames[k], 100 + k);
    GameObject& clothes =
        cellHolder(win, "InventoryClothesList", at(Anchor::TopLeft, {25, -205}, {380, 120}), 3);
    InventoryClothesList = clothes.handle();
    const char* clothesNames[] = {"head", "chest", "boots"};
    for (int k = 0; k < 3; ++k) clothesCells[k] = newCell(clothes, clothesNames[k], 103 + k);
    GameObject& quick =
        cellHolder(win, "classicQuickSlots", at(Anchor::TopLeft, {25, -335}, {250, 250}), 2);
    classicQuickSlots = quick.handle();
    // The number in the name is on the holder, while the cell inside is called "quickSlot" in all
    // four. What tells the cells apart is their slot number, 91 to 94, which drawCells uses again
    // when it fills them in classic mode.
    for (int k = 0; k < 4; ++k) {
        GameObject& holder = ui::panel(quick, "classicQuickSlot" + std::to_string(k + 1),
                                       at(Anchor::Center, {0, 0}, {kCellSize, kCellSize}));
        classicQuickCells[k] = newCell(holder, "quickSlot", 91 + k);
    }

    // The backpack: the normal grid, the classic one in a scroll view.
    ui::label(win, "inventoryBackpackTitleText", "Рюкзак", 34, ui::Align::TopLeft,
              at(Anchor::TopLeft, {425, -25}, {600, 45}));
    // This grid and the classic scroll view below take the same rectangle. drawCells fills one or
    // the other by mode, never both in one event.
    GameObject& list =
        cellHolder(win, "InventoryList", at(Anchor::TopLeft, {425, -75}, {610, 490}), 5);
    InventoryList = list.handle();
    // Index k holds slot k + 1, so "cell1" is index 0 and slot 1. That holds only if the vector
    // starts empty: a second build would append behind the old cells, and drawCells would go on
    // filling the first ones.
    for (int k = 0; k < kBackpackCells; ++k)
        inventoryCells.push_back(newCell(list, "cell" + std::to_string(k + 1), k + 1));
    ui::ScrollList scroll =
        ui::scrollList(win, "classicInventoryScroll", at(Anchor::TopLeft, {425, -75}, {610, 490}));
    classicInventoryScroll = h(scroll.scroll);
    GameObject& grid = ui::panel(scroll.content, "classicInventoryGrid", ui::fill());
    // The element has to exist from the start, because drawCells only looks it up and skips the
    // height if it is not there. 0 fits a list with no rows yet.
    grid.add<ui::LayoutElement>().preferredHeight = 0;
    classicInventoryGrid = grid.handle();
    // Frames and cells are two layers of the same size with five columns each, so that frame k
    // lies behind cell k. The frames are made first to stay underneath. A change to the column
    // count also has to reach the row formula in drawCells, which divides by 5.
    GameObject& frames = cellHolder(grid, "classicInventoryListBg", ui::fill(), 5);
    GameObject& cells = cellHolder(grid, "classicInventoryList", ui::fill(), 5);
    classicInventory.frames = frames.handle();
    classicInventory.cells = cells.handle();

    // The worn bag: ten frames under ten cells, or the notice without a bag.
    GameObject& bagBg =
        cellHolder(win, "BackpackListBackground", at(Anchor::TopLeft, {425, -575}, {610, 245}), 5);
    BackpackListBackground = bagBg.handle();
    // Hidden at first; inventory() shows as many frames as the bag has entries. The frames have a
    // parent of their own, so a hidden frame does not take its cell with it.
    for (int k = 0; k < kBagCells; ++k)
        bagFrames[k] =
            h(hidden(ui::panel(bagBg, "frame" + std::to_string(k + 1),
                               at(Anchor::Center, {0, 0}, {kCellSize, kCellSize}), kArea)));
    GameObject& bag =
        cellHolder(win, "BackpackList", at(Anchor::TopLeft, {425, -575}, {610, 245}), 5);
    BackpackList = bag.handle();
    // Names count from 0 here, unlike the backpack's: "bagCell0" is slot 200. inventory() uses the
    // same 200 + k when it empties and fills the cells.
    for (int k = 0; k < kBagCells; ++k)
        bagCells[k] = newCell(bag, "bagCell" + std::to_string(k), 200 + k);
    // Covers the same rectangle as the bag's frames and cells. inventory() shows it when the bag
    // list is empty and the frames' background when it is not.
    GameObject& noBag = ui::panel(win, "InventoryNoBackpackObj",
                                  at(Anchor::TopLeft, {425, -575}, {610, 245}), kDark);
    centred(noBag, "inventoryNobackpackText", "У вас нет рюкзака", 32);
    InventoryNoBackpackObj = noBag.handle();

    // The classic backpack's extension offer.
    GameObject& extend = ui::panel(win, "classicExtendInventory",
                                   at(Anchor::TopLeft, {25, -595}, {380, 195}), kDark);
    classicExtendInventory = extend.handle();
    classicExtendInventoryText =
        h(ui::label(extend, "classicExtendInventoryText", "", 28, ui::Align::Center,
                    at(Anchor::Top, {0, -5}, {360, 70})));
    classicExtendInventoryPrice =
        h(ui::label(extend, "classicExtendInventoryPrice", "", 34, ui::Align::Right,
                    at(Anchor::Center, {-30, 0}, {200, 56})));
    // The coin and the gems lie on the same spot, so both visible at once would overlap.
    // classicOffers keeps one of them on.
    classicExtendInventoryGrimcoin = h(ui::image(extend, "classicExtendInventoryGrimcoin", "coin",
                                                 at(Anchor::Center, {100, 0}, {56, 56})));
    classicExtendInventoryGems = h(ui::image(extend, "classicExtendInventoryGems", "gems",
                                             at(Anchor::Center, {100, 0}, {56, 56})));
    classicExtendInventoryBuy =
        h(captionButton(extend, "classicExtendInventoryBuy", "classicExtendInventoryBuyText", "+",
                        at(Anchor::Bottom, {0, 10}, {200, 60}), 40));
    // Stays down until a classic event carries "extend".
    hidden(extend);

    // Tabs, and the sub-panels beside the cells.
    InventoryCharacterPanelOpenButton =
        h(captionButton(win, "InventoryCharacterPanelOpenButton", "InventoryCharacterPanelOpenText",
                        "", at(Anchor::TopLeft, {1055, -80}, {305, 64}), 26));
    // Takes the button's first child as its caption, so captionButton has to create the label
    // before anything else in the button. The caption starts empty, and drawTradeOffers writes
    // both tabs' texts in the current language on each redraw that reaches it.
    InventoryCharacterPanelOpenText = h(*InventoryCharacterPanelOpenButton->child(0));
    InventoryTradePanelOpenButton =
        h(captionButton(win, "InventoryTradePanelOpenButton", "InventoryTradePanelOpenText", "",
                        at(Anchor::TopLeft, {1370, -80}, {305, 64}), 26));
    InventoryTradePanelOpenText = h(*InventoryTradePanelOpenButton->child(0));
    // The holder is what gets shown and hidden: classicOffers turns it on when the event has
    // "bed". The button fills it and needs no switching of its own.
    GameObject& bedTab = ui::panel(win, "openBedObj", at(Anchor::TopLeft, {25, -800}, {380, 56}));
    openBedObj = bedTab.handle();
    openBedButton =
        h(captionButton(bedTab, "openBedButton", "openBedTitle", "Кровать", ui::fill(), 26));
    hidden(bedTab);
    // All sub-panels share this area of 620 by 500, and InventoryPanelSwitch leaves one of them
    // on. A new sub-panel has to be added to the list that it hides, or it would stay on top of
    // the others.
    GameObject& area =
        ui::panel(win, "InventorySubPanels", at(Anchor::TopLeft, {1055, -155}, {620, 500}), kArea);
    buildSubPanels(area);
    buildTradePanel(area);

    buildActionBar(win);
    hidden(win);
}

void InventoryWindow::buildSubPanels(GameObject& area) {
    // The character sheet and the containers fill these.
    InventoryCharPanel = ui::panel(area, "InventoryCharPanel", ui::fill()).handle();
    // Of the panels made here only the character one is left on, which is the state
    // InventoryPanelSwitch("Inventory") produces. The first opening therefore looks the same as a
    // later return to it.
    InventoryChestPanel = h(hidden(ui::panel(area, "InventoryChestPanel", ui::fill())));
    workbenchPanel = h(hidden(ui::panel(area, "workbenchPanel", ui::fill())));
    campfirePanel = h(hidden(ui::panel(area, "campfirePanel", ui::fill())));
    // Serves both the "Storage" and the "Bed" sub-panel, so the way back to the character is there
    // for either.
    GameObject& bed = ui::panel(area, "classicBedPanel", ui::fill());
    classicBedPanel = bed.handle();
    backToChar = h(captionButton(bed, "backToChar", "backToCharTitle", "Персонаж",
                                 at(Anchor::TopLeft, {10, -10}, {200, 56}), 26));
    hidden(bed);
}

// The player's own offer sits on top and stays for a running and an ended trade alike. Below it,
// two halves share one rectangle. The heights add up in the area of 500: the lower 330 leave 170,
// and the own row ends at 45 + 120 = 165.
void InventoryWindow::buildTradePanel(GameObject& area) {
    GameObject& trade = ui::panel(area, "InventoryTradePanel", ui::fill());
    InventoryTradePanel = trade.handle();
    InventoryActiveTradePlayerTitle =
        h(ui::label(trade, "InventoryActiveTradePlayerTitle", "", 28, ui::Align::TopLeft,
                    at(Anchor::TopLeft, {10, -10}, {400, 40})));
    GameObject& own = ui::panel(trade, "InventoryTradeOwn", at(Anchor::Top, {0, -45}, {600, 120}));
    GameObject& ownSlots = cellHolder(own, "InventoryTradeSlots", ui::fill(), 5);
    // Five columns in a width of 600 have 120 each, with nothing left over for gaps. The group is
    // used without a test, so cellHolder must have added one.
    ownSlots.get<ui::GridLayoutGroup>()->spacing = {0, 0};
    InventoryTradeSlots = ownSlots.handle();
    // The cell names match the event's keys: "trade1" is index 0 and slot 106, "trade5" is index 4
    // and slot 110.
    for (int k = 0; k < 5; ++k)
        tradeCells[k] = newCell(ownSlots, "trade" + std::to_string(k + 1), 106 + k);
    // Parented to the whole trade panel, as it belongs to the own row. The other player's mark
    // further down is a child of the active half and disappears with it when the trade ends.
    GameObject& ready1 = ui::panel(trade, "InventoryTradeConfirmedOne",
                                   at(Anchor::TopRight, {-10, -10}, {150, 40}), kMark);
    centred(ready1, "InventoryTradeConfirmedOneText", "Готов", 24);
    InventoryTradeConfirmedOne = h(hidden(ready1));

    GameObject& active =
        ui::panel(trade, "InventoryTradeActivePanel", at(Anchor::StretchBottom, {0, 0}, {0, 330}));
    InventoryTradeActivePanel = active.handle();
    // The name and the number beside it start empty and come from tradeMarks, which adds the colon
    // after the name.
    InventoryTradeNicknameText =
        h(ui::label(active, "InventoryTradeNicknameText", "", 28, ui::Align::TopLeft,
                    at(Anchor::TopLeft, {10, -10}, {360, 40})));
    tradeOtherRank = h(ui::label(active, "tradeOtherRank", "", 28, ui::Align::TopLeft,
                                 at(Anchor::TopLeft, {380, -10}, {80, 40})));
    GameObject& other =
        cellHolder(active, "InventoryTradeOtherSlots", at(Anchor::Top, {0, -48}, {600, 120}), 5);
    other.get<ui::GridLayoutGroup>()->spacing = {0, 0};
    InventoryTradeOtherSlots = other.handle();
    // Built with -1, as these cells have no slot of the player's own. drawTradeOffers fills them
    // from the "atrade" keys and turns off dragging and selecting each time.
    for (int k = 0; k < 5; ++k)
        otherTradeCells[k] = newCell(other, "atrade" + std::to_string(k + 1), -1);
    GameObject& ready2 = ui::panel(active, "InventoryTradeConfirmedTwo",
                                   at(Anchor::TopRight, {-10, -10}, {150, 40}), kMark);
    centred(ready2, "InventoryTradeConfirmedTwoText", "Готов", 24);
    InventoryTradeConfirmedTwo = h(hidden(ready2));
    // Fits exactly between its neighbours: the cells above end at 48 + 120 = 168 and this text
    // runs from 170 to 210. The buttons reach 66 + 54 = 120 up from the bottom, which is also 210
    // from the top of the 330. A taller text would run into them.
    ui::label(active, "InventoryTradeProcessInfoText",
              "Кнопка \"Завершить\" станет доступна, когда оба игрока будут готовы к обмену. "
              "Внимательно проверьте предметы!",
              18, ui::Align::Center, at(Anchor::Top, {0, -170}, {600, 40}));
    // Ready and "change offer" take the same place, and tradeMarks swaps them by "l1". The trade
    // starts with the offer not confirmed, so ready is the one left visible.
    InventoryTradeReadyButtonObj =
        h(captionButton(active, "InventoryTradeReadyButtonObj", "InventoryTradeReadyButtonText",
                        "Готов", at(Anchor::BottomLeft, {10, 66}, {290, 54}), 26));
    InventoryTradeNotReadyButtonObj = h(hidden(
        captionButton(active, "InventoryTradeNotReadyButtonObj", "InventoryTradeNotReadyButtonText",
                      "Изменить предложение", at(Anchor::BottomLeft, {10, 66}, {290, 54}), 22)));
    InventoryTradeCompleteButtonObj = h(hidden(
        captionButton(active, "InventoryTradeCompleteButtonObj", "InventoryTradeCompleteText1",
                      "Завершить", at(Anchor::BottomRight, {-10, 66}, {290, 54}), 26, kMark)));
    // Lies where the complete button will appear and is a plain panel, so there is nothing to
    // press. It starts visible with the button hidden, matching a trade in which the two players
    // are not both ready.
    InventoryTradeCompleteDisabled =
        h(ui::panel(active, "InventoryTradeCompleteDisabled",
                    at(Anchor::BottomRight, {-10, 66}, {290, 54}), Color::rgba8(80, 80, 80)));
    centred(*InventoryTradeCompleteDisabled.get(), "InventoryTradeCompleteText2", "Завершить", 26);
    InventoryTradeCancelButton = h(captionButton(
        active, "InventoryTradeCancelButton", "InventoryTradeCancelText", "Отменить обмен",
        at(Anchor::Bottom, {0, 6}, {320, 54}), 26, Color::rgba8(150, 40, 40)));

    GameObject& ended = ui::panel(trade, "InventoryTradeNotActivePanel",
                                  at(Anchor::StretchBottom, {0, 0}, {0, 330}));
    InventoryTradeNotActivePanel = ended.handle();
    ui::label(ended, "InventoryTradeInfoText", kTradeInfoRu, 22, ui::Align::TopLeft, ui::fill(12));
    // Only this half is hidden on its own. The active one needs no hiding, since the outer panel
    // goes off right after; InventoryPanelSwitch sets both halves when it opens the trade.
    hidden(ended);
    hidden(trade);
}

void InventoryWindow::buildActionBar(GameObject& win) {
    struct Action {
        const char* button;
        const char* text;
        const char* initial;
        // These point at the window's own handle members, so that the loop can store each button
        // and its caption straight from the table. The table itself is needed only during the
        // build.
        ObjectHandle *buttonOut, *textOut;
    };
    const Action actions[] = {
        {"InventoryUseButton", "inventoryUseButtonText", "Надеть (использовать)",
         &InventoryUseButton, &inventoryUseButtonText},
        {"InventorySplitButton", "inventorySplitButtonText", "Разделить", &InventorySplitButton,
         &inventorySplitButtonText},
        {"InventoryDropButton", "inventoryDropButtonText", "Выбросить", &InventoryDropButton,
         &inventoryDropButtonText},
        {"InventoryInfoButton", "inventoryInfoButtonText", "Инфо", &InventoryInfoButton,
         &inventoryInfoButtonText},
    };
    // The bound has to equal the number of rows above. Integer division and remainder lay them out
    // in two columns: k = 1 goes to (1370, -670), k = 2 to (1055, -760) and k = 3 to (1370, -760).
    // Buttons of 305 by 80 leave gaps of 10 both ways.
    for (int k = 0; k < 4; ++k) {
        const Action& a = actions[k];
        GameObject& b =
            captionButton(win, a.button, a.text, a.initial,
                          at(Anchor::TopLeft,
                             {1055.0f + 315.0f * (k % 2), -670.0f - 90.0f * (k / 2)}, {305, 80}));
        *a.buttonOut = b.handle();
        *a.textOut = b.child(0)->handle();
    }
    // Comes after the loop because the handles have to be filled first. HideInventory makes the
    // same call, so a reopened window starts out like a new one.
    actionButtonsOff();
    // The sell block of the trader's window, shown by its own answer.
    sellToNpcObj =
        h(hidden(ui::panel(win, "sellToNpcObj", at(Anchor::TopLeft, {1055, -15}, {240, 50}))));
}

void InventoryWindow::buildDialogs(GameObject& panels) {
    // All three dialogs use this one placement in the middle and are siblings of the window, not
    // children. Hiding the window does not hide them by itself, and two of them open together
    // would cover each other.
    const ui::Placement middle = at(Anchor::Center, {0, 0}, {820, 440});
    // The split window: the slider picks the amount of the new stack.
    GameObject& split = ui::panel(panels, "splitItemPanel", middle, kDark);
    splitItemPanel = split.handle();
    splitItemText = h(ui::label(split, "splitItemText", "", 34, ui::Align::Center,
                                at(Anchor::Top, {0, -30}, {760, 70})));
    // Fixed, as it names the slider's lower end, which is 1. The upper label starts empty because
    // that amount depends on the stack being split.
    ui::label(split, "splitItemMin", "1", 30, ui::Align::Left,
              at(Anchor::Center, {-350, -10}, {60, 50}));
    splitItemMax = h(ui::label(split, "splitItemMax", "", 30, ui::Align::Right,
                               at(Anchor::Center, {350, -10}, {90, 50})));
    ui::Slider& slider =
        ui::slider(split, "splitItemSlider", 1, 2, 1, at(Anchor::Center, {0, -10}, {560, 50}));
    // Without this the slider could stop between two amounts, say at 1.5, which is no size for a
    // stack. Its first range of 1 to 2 only gives it valid ends until a stack is chosen.
    slider.wholeNumbers = true;
    splitItemSlider = h(slider);
    splitItemAccept = h(captionButton(split, "splitItemAccept", "splitItemAcceptTitle", "",
                                      at(Anchor::BottomRight, {-40, 30}, {300, 90})));
    // Kept so that the caption can be set later: the split texts are built empty and have no row
    // in kCaptions. As with the tabs, the label is expected to be the button's first child.
    splitItemAcceptTitle = h(*splitItemAccept->child(0));
    splitItemCancel = h(captionButton(split, "splitItemCancel", "splitItemCancelTitle", "",
                                      at(Anchor::BottomLeft, {40, 30}, {300, 90}), 30,
                                      Color::rgba8(110, 86, 30)));
    splitItemCancelTitle = h(*splitItemCancel->child(0));
    hidden(split);

    // The question and its two answers are built empty and get their words from kCaptions in
    // either language. No handle to these labels is kept, since their text does not depend on the
    // item.
    GameObject& drop = ui::panel(panels, "InventoryDropConfirmWindow", middle, kDark);
    InventoryDropConfirmWindow = drop.handle();
    ui::label(drop, "DropItemQuestionText", "", 36, ui::Align::Center,
              at(Anchor::Top, {0, -60}, {760, 120}));
    InventoryDropConfirmAcceptButton =
        h(captionButton(drop, "InventoryDropConfirmAcceptButton", "DropItemQuestionYesText", "",
                        at(Anchor::BottomRight, {-40, 30}, {300, 90})));
    InventoryDropConfirmCancelButton = h(
        captionButton(drop, "InventoryDropConfirmCancelButton", "DropItemQuestionNoText", "",
                      at(Anchor::BottomLeft, {40, 30}, {300, 90}), 30, Color::rgba8(110, 86, 30)));
    hidden(drop);

    // Follows the drop question's layout, but its text area is 250 high, not 120, because the
    // warning has two paragraphs. It ends at 30 + 250 = 280 from the top, and the buttons begin at
    // 440 - 120 = 320.
    GameObject& destroy = ui::panel(panels, "destroyItemPanel", middle, kDark);
    destroyItemPanel = destroy.handle();
    ui::label(destroy, "destroyItemText", "", 30, ui::Align::Center,
              at(Anchor::Top, {0, -30}, {760, 250}));
    destroyItemAccept = h(captionButton(destroy, "destroyItemAccept", "destroyItemAcceptTitle", "",
                                        at(Anchor::BottomRight, {-40, 30}, {300, 90}), 30,
                                        Color::rgba8(150, 40, 40)));
    destroyItemCancel = h(captionButton(destroy, "destroyItemCancel", "destroyItemCancelTitle", "",
                                        at(Anchor::BottomLeft, {40, 30}, {300, 90}), 30,
                                        Color::rgba8(110, 86, 30)));
    hidden(destroy);
}

}  // namespace rot::items
