// The item selection and the actions on it: the four action buttons, the split window, the drop
// confirmation and the destroy panel, the HUD's quick-slot, pocket and gift buttons, and the
// requests they send.
#include <cmath>
#include <string>

#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/drag_and_drop.h"
#include "items/inventory_window.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"

namespace rot::items {

namespace {

const Color kCaptionOn = Color::rgba8(208, 217, 193, 255);
// The same RGB as kCaptionOn with alpha 50 of 255, about a fifth: a disabled caption fades but
// keeps its hue.
const Color kCaptionOff = Color::rgba8(208, 217, 193, 50);
// A marker, not a slot to send: useSlot compares with it and calls the task "usePocket" instead of
// emitting "use".
constexpr int kPocketQuickUse = 1020;

Json slotBody(int slot) {
    return game::slotMessage(slot);
}

}  // namespace

InventoryWindow::InventoryWindow(game::TestSocketIO& controller) : GameModule(controller) {
    controller.provide<ItemSelection>(*this);
    controller.provide<game::ItemServices>(*this);
}

void InventoryWindow::bindEvents(game::EventBinder& b) {
    b.bind(
        "inventory", [this](const Json* d) { inventory(d); }, game::Share::Exclusive);
    b.bind(
        "closeInv", [this](const Json*) { closeInv(); }, game::Share::Exclusive);
    // After the controller has read the mode.
    b.bind("playerAdded", [this](const Json* d) {
        if (d) showModeParts();
    });
}

void InventoryWindow::run(game::Hook hook, float) {
    switch (hook) {
        // Each call moves a window to the end of its siblings, so the list's order is their
        // stacking order: the inventory lowest, the destroy panel on top. Raising the inventory
        // last would let it cover its own dialogs.
        case game::Hook::Bindings:
            // Every panel is built now: the windows go over the HUD's panels.
            for (const ObjectHandle* w :
                 {&InventoryPanel, &splitItemPanel, &InventoryDropConfirmWindow, &destroyItemPanel})
                if (GameObject* o = w->get()) o->setAsLastSibling();
            bindButtons();
            showModeParts();
            // The gem count belongs to the HUD and is found by name; without a canvas or such an
            // object the handle is left as it was.
            if (GameObject* canvas = controller().objects().canvas.get())
                if (GameObject* gems = canvas->findDeep("GemsAmount")) GemsAmount = gems->handle();
            break;
        // Both windows mirror their ids on every run of this hook: dropItemSlotID = 12 opens the
        // confirmation at the next run and -1 closes it. To shut a window, reset its id; merely
        // hiding the object is undone while the id stands. Slot 0 counts as pending.
        case game::Hook::DropDestroyConfirm:
            // The step only shows; the buttons change the ids.
            game::show(InventoryDropConfirmWindow, dropItemSlotID >= 0);
            game::show(destroyItemPanel, destroyItemSlotID >= 0);
            break;
        default:
            break;
    }
}

// Runs at Bindings and again on "playerAdded", when the mode may differ from the one drawn first.
// A part that belongs to one mode must therefore be hidden in the other, not just shown in its
// own.
void InventoryWindow::showModeParts() {
    const bool classic = controller().mode.isClassic;
    game::show(InventoryList, !classic);
    game::show(classicInventoryScroll, classic);
    game::show(classicQuickSlots, classic);
    // Starts at 1: the first hands cell is left alone in both modes.
    for (int k = 1; k < 3; ++k)
        if (ItemSlotWidget* cell = handsCells[k].get()) cell->gameObject().setActive(!classic);
    game::show(BackpackList, !classic);
    // Only classic forces these two off; the normal mode leaves their visibility as it stands.
    if (classic) {
        game::show(BackpackListBackground, false);
        game::show(InventoryNoBackpackObj, false);
    }
    // The four buttons are switched through their common parent, reached from the first one.
    if (GameObject* q = QuickSlotsButtons[0].get())
        if (GameObject* holder = q->parent()) holder->setActive(classic);
    game::show(quickSlotButton, !classic);
}

// Called once, from the Bindings hook, when the buttons exist. The listeners keep this and the
// controller by reference, so both must outlive the widgets. The slider's listener is added to
// those already there, so a second call would redraw the split text twice for each change.
void InventoryWindow::bindButtons() {
    using game::onClick;
    game::TestSocketIO& c = controller();
    // Each plays the click sound last, unless said otherwise.
    const auto withSound = [&c](std::function<void()> action) {
        return c.withClickSound(std::move(action));
    };
    onClick(OpenInventoryBagButton, withSound([this] { openInventory(); }));
    onClick(CloseInventoryButton, withSound([this] { HideInventory(); }));
    onClick(InventoryUseButton, withSound([this] {
                useItemSlotID = ItemOpenOption;
                useSlot(ItemOpenOption);
            }));
    onClick(InventorySplitButton, withSound([this] { SplitItem(ItemOpenOption); }));
    // Sends nothing: it records what is pending, and the DropDestroyConfirm hook opens the window
    // for it. A cell whose getBlocked() is 0 goes to the drop confirmation, any other value to the
    // destroy panel.
    onClick(InventoryDropButton, withSound([this] {
                destroyItemSlotID = -1;
                ItemSlotWidget* cell = selectedSlot.get();
                if (!cell) return;
                pendingCell_ = selectedSlot;
                // The type seen at the selecting tap, not the cell's type now: a redraw between
                // that tap and this press is then caught by pendingCellUnchanged too.
                pendingType_ = tappedType_;
                if (cell->getBlocked() == 0) {
                    dropItemSlotID = ItemOpenOption;
                } else {
                    destroyItemSlotID = ItemOpenOption;
                }
            }));
    onClick(InventoryInfoButton, withSound([this] { getItemDescription(ItemOpenOption); }));
    onClick(InventoryDropConfirmAcceptButton, withSound([this] {
                // On a mismatch the check has already cancelled and logged, so there is nothing
                // left to do here.
                if (!pendingCellUnchanged("drop")) return;
                dropSlot(dropItemSlotID);
                HideInventory();
                selectThisSlot(nullptr);
            }));
    const auto cancel = [this] { cancelPending(); };
    onClick(InventoryDropConfirmCancelButton, withSound(cancel));
    onClick(destroyItemCancel, withSound(cancel));
    onClick(destroyItemAccept, withSound([this] {
                if (!pendingCellUnchanged("destroy")) return;
                dropSlot(destroyItemSlotID);
                selectThisSlot(nullptr);
            }));
    // Works from splitItemWindow, since SplitItem has already cleared the selection. Without a
    // slider no request goes out, but the window still closes.
    onClick(splitItemAccept, withSound([this] {
                if (ui::Slider* slider = splitSlider()) {
                    Json body = slotBody(splitItemWindow);
                    body["a"] = truncToInt32(slider->value());
                    controller().emit("split", body);
                }
                splitItemWindow = -1;
                game::show(splitItemPanel, false);
            }));
    onClick(splitItemCancel, withSound([this] {
                splitItemWindow = -1;
                game::show(splitItemPanel, false);
            }));
    if (ui::Slider* slider = splitSlider())
        slider->onValueChanged.addListener([this](float) { redrawSplitText(); });
    // Button k uses slot 91 + k, so the four buttons cover slots 91 to 94, whatever is selected.
    for (int k = 0; k < 4; ++k)
        onClick(QuickSlotsButtons[k], withSound([this, k] { useSlot(91 + k); }));
    // The pocket's quick use plays no sound.
    onClick(quickSlotButton, [this] { useSlot(kPocketQuickUse); });
    onClick(giftButton, withSound([this] { ItemDesc("gift3"); }));

    // The window's own buttons.
    onClick(openBedButton, withSound([this] { InventoryPanelSwitch("Bed"); }));
    onClick(backToChar, withSound([this] { InventoryPanelSwitch("Inventory"); }));
    onClick(InventoryCharacterPanelOpenButton,
            withSound([this] { InventoryPanelSwitch("Inventory"); }));
    onClick(InventoryTradePanelOpenButton,
            withSound([this] { InventoryPanelSwitch("NotActiveTrade"); }));
    // Bound in every mode: a game that turns classic only with "playerAdded" buys as well.
    onClick(classicExtendInventoryBuy, withSound([this] {
                controller().callTask("buyExtend");
                game::show(InventoryPanel, false);
            }));
}

// ---- the selection ----

void InventoryWindow::slotTapped(ItemSlotWidget& cell) {
    // The same cell again only when it is the selected widget: slot numbers repeat.
    const bool again = selectedSlot.get() == &cell;
    // A tap selects, moves or clears: tapping A selects it, then B moves the selection to B, then
    // B again falls through to the clearing below. A cell of a type that isNeverSelectedEmpty
    // reports also clears.
    if (!again && !isNeverSelectedEmpty(cell.type)) {
        ItemOpenOption = cell.slot;
        selectThisSlot(&cell);
        ItemOpenOptionSplit = cell.s;
        ItemOpenOptionWearable = cell.w;
        tappedType_ = cell.type;
        if (cell.isCraftList) {
            // A recipe's number is no backpack slot: the actions would name the cell of that
            // number (Drop would drop it).
            actionButtonsOff();
            return;
        }
        // Asked only after the recipe check above, so a recipe's number is never sent from here as
        // an item to price.
        getCreditPrice(cell.slot);
        enableInventoryButton(InventorySplitButton, inventorySplitButtonText, cell.s == 1);
        enableInventoryButton(InventoryUseButton, inventoryUseButtonText, cell.w == 1);
        enableInventoryButton(InventoryDropButton, inventoryDropButtonText, true);
        enableInventoryButton(InventoryInfoButton, inventoryInfoButtonText, true);
        return;
    }
    getCreditPrice(-1);
    ItemOpenOption = -1;
    selectThisSlot(nullptr);
    ItemOpenOptionSplit = 0;
    ItemOpenOptionWearable = 0;
    actionButtonsOff();
}

// Moves the highlight to the given cell. With nullptr it also withdraws the sell offer, resets the
// ItemOpenOption fields and turns the action buttons off; with a cell, filling those fields is the
// caller's task, as slotTapped does. The pending use, drop, destroy and split ids are untouched
// either way, so callers that end an action reset them themselves.
void InventoryWindow::selectThisSlot(ItemSlotWidget* cell) {
    if (ItemSlotWidget* old = selectedSlot.get()) old->unselect();
    selectedSlot = cell;
    if (cell) {
        cell->select();
        return;
    }
    getCreditPrice(-1);
    ItemOpenOptionSplit = 0;
    ItemOpenOption = -1;
    ItemOpenOptionWearable = 0;
    actionButtonsOff();
}

void InventoryWindow::actionButtonsOff() {
    enableInventoryButton(InventoryUseButton, inventoryUseButtonText, false);
    enableInventoryButton(InventorySplitButton, inventorySplitButtonText, false);
    enableInventoryButton(InventoryDropButton, inventoryDropButtonText, false);
    enableInventoryButton(InventoryInfoButton, inventoryInfoButtonText, false);
}

void InventoryWindow::enableInventoryButton(const ObjectHandle& button, const ObjectHandle& text,
                                            bool state) {
    game::setInteractable(button, state);
    game::setColor(text, state ? kCaptionOn : kCaptionOff);
}

// The sell block is hidden first because it belongs to the previous selection; nothing here shows
// it again.
void InventoryWindow::getCreditPrice(int selected) {
    ItemToSell = selected;
    game::show(sellToNpcObj, false);
    if (nearSale) controller().emit("gcp", slotBody(selected));
}

// ---- requests ----

void InventoryWindow::useSlot(int s) {
    // Everything is cleared before the request. This works because s is a copy: the Use button
    // passes ItemOpenOption, which becomes -1 here while s keeps the slot. Taking s by reference
    // would send -1.
    useItemSlotID = dropItemSlotID = ItemOpenOption = destroyItemSlotID = -1;
    selectThisSlot(nullptr);
    getCreditPrice(-1);
    if (s == kPocketQuickUse) {
        controller().callTask("usePocket");
    } else {
        controller().emit("use", slotBody(s));
    }
}

void InventoryWindow::UseItemSetSlot(int i) {
    useItemSlotID = i;
    useSlot(i);
}

// Also serves the destroy panel: both accept buttons end in the same "drop" request. The slot must
// stay a by-value parameter, as the callers pass the very fields reset below; with dropItemSlotID
// at 12, the field becomes -1 and the message still names 12.
void InventoryWindow::dropSlot(int s) {
    dropItemSlotID = ItemOpenOption = destroyItemSlotID = -1;
    selectThisSlot(nullptr);
    getCreditPrice(-1);
    controller().emit("drop", slotBody(s));
}

// Asks about a slot and keeps the selection, so the player can go on to use or drop the item.
void InventoryWindow::getItemDescription(int s) {
    controller().emit("slotDescription", slotBody(s));
}

// Asks by item name instead of slot, for callers without a cell, such as the gift button.
void InventoryWindow::ItemDesc(std::string_view type) {
    Json body = Json::object();
    body["name"] = std::string(type);
    controller().emit("ItemDesc", body);
}

// Withdraws the sell offer first, since stacking may change what the offered slot holds; the
// selection stays. The target goes in "s1", the dragged cell in "s2".
void InventoryWindow::stackSlots(int slotID, int draggedSlotID) {
    getCreditPrice(-1);
    Json body = Json::object();
    body["s1"] = slotID;
    body["s2"] = draggedSlotID;
    controller().emit("stack", body);
}

// ---- the split window ----

ui::Slider* InventoryWindow::splitSlider() const {
    // Null when the panel's object is gone or carries no slider; each caller checks.
    GameObject* o = splitItemSlider.get();
    return o ? o->get<ui::Slider>() : nullptr;
}

void InventoryWindow::SplitItem(int s) {
    ItemSlotWidget* cell = selectedSlot.get();
    // A single item cannot be divided, so the call ends here with the selection and any open
    // window unchanged.
    if (cell && cell->getAmount() < 2) return;
    splitItemWindow = s;
    game::show(splitItemPanel, true);
    if (cell) {
        const int amount = cell->getAmount();
        game::setText(splitItemMax, std::to_string(amount));
        if (ui::Slider* slider = splitSlider()) {
            // The slider runs from 1 to the whole amount and starts at half, rounded down by the
            // integer division: 7 items give 1 to 7, starting at 3. The minimum of 2 above keeps
            // the start at 1 or more.
            slider->setRange(1, static_cast<float>(amount));
            slider->setValue(static_cast<float>(amount / 2), false);
        }
        // Drawn explicitly, so the text is right even if setting the value did not notify the
        // listener.
        redrawSplitText();
        const bool en = controller().language.currentLang == "EN";
        game::setText(splitItemCancelTitle, en ? "Cancel" : "Отменить");
        game::setText(splitItemAcceptTitle, en ? "Split" : "Разделить");
    }
    // From here on splitItemWindow alone remembers the slot. The cell is read above, before the
    // selection goes.
    dropItemSlotID = useItemSlotID = ItemOpenOption = destroyItemSlotID = -1;
    selectThisSlot(nullptr);
    getCreditPrice(-1);
}

// Uses the same conversion as the accept button, so the number shown is the number sent.
void InventoryWindow::redrawSplitText() {
    ui::Slider* slider = splitSlider();
    if (!slider) return;
    const bool en = controller().language.currentLang == "EN";
    game::setText(splitItemText, std::string(en ? "Choose the amount: " : "Выберите количество: ") +
                                     std::to_string(truncToInt32(slider->value())));
}

// ---- the confirmations ----

bool InventoryWindow::pendingCellUnchanged(std::string_view action) {
    // The window may stay open across an "inventory" redraw that puts another item into the cell.
    // If "wood" was tapped and the cell now holds "stone", accepting would drop the wrong item, so
    // the action is cancelled. Only the type is compared: a changed amount passes.
    const ItemSlotWidget* cell = pendingCell_.get();
    if (cell && cell->getType() == pendingType_) return true;
    log::warning("[items] the " + std::string(action) + " of slot " +
                 std::to_string(action == "drop" ? dropItemSlotID : destroyItemSlotID) +
                 " is cancelled: its cell " +
                 (cell ? "now holds \"" + cell->getType() + "\", not \"" + pendingType_ + "\""
                       : std::string("is gone")));
    // Must follow the log line, which prints the id that this resets to -1.
    cancelPending();
    return false;
}

// Resetting the ids is what closes the windows, at the next DropDestroyConfirm run. The pending
// cell and type keep their old values until Drop is pressed again.
void InventoryWindow::cancelPending() {
    dropItemSlotID = ItemOpenOption = destroyItemSlotID = -1;
    getCreditPrice(-1);
    selectThisSlot(nullptr);
}

}  // namespace rot::items
