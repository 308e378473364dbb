/*
 * Runs the craft panel as a round trip with the server. A click sends getCraft, the answering
 * craftList fills the grid and asks for the details of the first recipe drawn, and
 * craftItemDetails then fills the right side. CraftItemID holds the chosen recipe; CraftCat holds
 * the category, which isn't sent but filters the list when it arrives. Create and take send an
 * amount of 1 at once, while a larger one waits in craftOrBuyAmount until the confirmation dialog
 * calls back.
 */
#include "items/craft_window.h"

#include <optional>

#include "game/dialogs/shared_dialogs.h"
#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/craft_amount.h"
#include "items/inventory_window.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"

namespace rot::items {

namespace {

using game::ConfirmAction;
using game::ItemRecord;
using game::Language;

// Callers pass a recipe's id as the slot for a grid cell, and -1 for the result and resource
// cells, which stand for no recipe.
ItemRecord tierOne(std::string type, int slot) {
    ItemRecord r = ItemRecord::only(std::move(type), slot);
    r.tier = 1;
    return r;
}

// A text of the event's {"EN", "RU"} object in `language`; "" when there is none.
std::string inLanguage(const Json& d, std::string_view key, Language language) {
    const Json* texts = d.contains(key) ? &d[std::string(key)] : nullptr;
    if (!texts || !texts->is_object()) return {};
    // A missing language ends in "" just like a missing key, so callers can show the result
    // without a check.
    return getString(*texts, language == Language::English ? "EN" : "RU").value_or("");
}

GameObject* firstChild(const ObjectHandle& h) {
    GameObject* o = h.get();
    return o ? o->child(0) : nullptr;
}

}  // namespace

// Registers the module under the CraftView interface, so other code can ask for the panel's state
// without knowing this class.
CraftWindow::CraftWindow(game::TestSocketIO& controller) : GameModule(controller) {
    controller.provide<game::CraftView>(*this);
}

bool CraftWindow::craftPanelShown() const {
    return game::isShown(CraftPanel);
}

void CraftWindow::bindEvents(game::EventBinder& b) {
    b.bind(
        "craftList", [this](const Json* d) { craftList(d); }, game::Share::Exclusive);
    b.bind(
        "craftItemDetails", [this](const Json* d) { craftItemDetails(d); }, game::Share::Exclusive);
    // Both spend the panel's amount on the recipe the value names.
    const auto spend = [this](void (CraftWindow::*request)(int, int)) {
        // One handler serves both confirmations, and the member pointer picks the request. The id
        // comes from the dialog's value and not from CraftItemID, so choosing another recipe while
        // the dialog is open doesn't change which one is made. An action without an id sends
        // nothing and leaves the amount as it is.
        return [this, request](const ConfirmAction& a) {
            if (const std::optional<int> id = a.id()) {
                (this->*request)(*id, craftOrBuyAmount);
                craftOrBuyAmount = 1;
            }
        };
    };
    b.confirm("craftItem", spend(&CraftWindow::craftItem));
    b.confirm("buyItem", spend(&CraftWindow::buyItem));
}

void CraftWindow::run(game::Hook hook, float) {
    if (hook == game::Hook::CraftTabs) {
        CraftCat = "main";
        // The chosen tab is the one whose button is disabled, here and after every tab click.
        game::buttonEnable(CraftCat1Obj, false);
        game::buttonEnable(CraftCat2Obj, true);
    } else if (hook == game::Hook::Bindings) {
        bindButtons();
    }
}

void CraftWindow::bindButtons() {
    using game::onClick;
    game::TestSocketIO& c = controller();
    const auto withSound = [&c](std::function<void()> action) {
        return c.withClickSound(std::move(action));
    };
    onClick(craftButton, withSound([this] {
                openCraft();
                // Set before the list is here: craftList replaces it with the id of the first
                // recipe it draws, and it stays 1 when none is drawn.
                CraftItemID = 1;
            }));
    // A tab click fetches the list again, since the module keeps no copy of the recipes. CraftCat
    // has to be set by the time the answer comes, as craftList filters by it. The lambda keeps
    // only the pointer category, so callers must pass text that lasts, such as a literal.
    const auto tab = [this](const char* category, bool mainChosen) {
        return [this, category, mainChosen] {
            CraftCat = category;
            game::buttonEnable(CraftCat1Obj, !mainChosen);
            game::buttonEnable(CraftCat2Obj, mainChosen);
            openCraft();
        };
    };
    onClick(CraftCat1, withSound(tab("main", true)));
    onClick(CraftCat2, withSound(tab("build", false)));
    // These play their sound themselves: not at all for an amount that is no number.
    onClick(CraftCreateButton, [this] { createOrTake(false); });
    onClick(CraftTakeButton, [this] { createOrTake(true); });
    onClick(CraftPanelCloseButton, [this] { closeCraft(); });
}

void CraftWindow::openCraft() {
    controller().emit("getCraft", Json::object());
}

// Without a connection the request is dropped, not queued, and the details view keeps what it
// shows.
void CraftWindow::getCraftItemDetails(int id) {
    if (controller().connection.isConnected)
        controller().emit("craftItemDetails", game::idMessage(id));
}

void CraftWindow::craftItem(int id, int amount) {
    controller().emit("craftItem", Json{{"id", id}, {"a", amount}});
    CraftItemID = -1;
    game::show(CraftPanel, false);
}

void CraftWindow::buyItem(int id, int amount) {
    controller().emit("buyItem", Json{{"id", id}, {"a", amount}});
    CraftItemID = -1;
    game::show(CraftPanel, false);
}

// Unlike craftItem and buyItem this leaves CraftItemID alone, and it hides the inventory too when
// that module is there.
void CraftWindow::closeCraft() {
    controller().playClickSound();
    game::show(CraftPanel, false);
    if (auto* inventory = controller().module<InventoryWindow>()) inventory->HideInventory();
}

// A missing field reads as empty text, which craftAmountOf turns into 1.
std::string CraftWindow::amountText() const {
    GameObject* o = craftAmountInputField.get();
    auto* field = o ? o->get<ui::InputField>() : nullptr;
    return field ? field->text() : std::string();
}

// "5" stores 5 and opens the dialog, "500" reads as 1 and is sent at once, and "abc" sends nothing
// and makes no sound.
void CraftWindow::createOrTake(bool take) {
    const std::string text = amountText();
    const std::optional<int> amount = craftAmountOf(text);
    if (!amount) {
        log::debug("[craft] the amount \"" + text + "\" is no whole number");
        return;
    }
    // Stored before the dialog opens, because the dialog carries only the recipe's id and the
    // handler from bindEvents takes the amount from here.
    craftOrBuyAmount = *amount;
    if (*amount > 1) {
        const bool en = controller().currentLanguage() == Language::English;
        // The name is read back from the label on the panel, as the module keeps no title of its
        // own. For a label "Rope" and an amount of 5 the text ends in "[Rope] x 5 ?".
        std::string description = std::string(en ? "Do you want to create:\n\n["
                                                 : "Вы действительно хотите создать:\n\n[") +
                                  game::textOf(CraftCraftRecipeName) + "] x " +
                                  std::to_string(*amount) + " ?";
        // The last argument selects the handler, so both names have to match those given to
        // confirm in bindEvents.
        controller().dialogs().CreateConfirmWindow("", std::move(description),
                                                   std::to_string(CraftItemID),
                                                   take ? "buyItem" : "craftItem");
        controller().playClickSound();
        return;
    }
    if (take) {
        buyItem(CraftItemID, 1);
    } else {
        craftItem(CraftItemID, 1);
    }
    controller().playClickSound();
}

// Runs for each list and each details answer, so choosing another recipe puts a visible field back
// to 1.
void CraftWindow::amountFieldByRank() {
    if (controller().ownAvatar()._rank > 4) {
        game::show(craftAmountObj, true);
        if (GameObject* o = craftAmountInputField.get())
            if (auto* field = o->get<ui::InputField>()) field->setText("1");
    } else {
        game::show(craftAmountObj, false);
    }
}

void CraftWindow::setTabCaptions() {
    const Language language = controller().currentLanguage();
    const auto caption = [](const ObjectHandle& tab, const char* text) {
        GameObject* o = tab.get();
        if (GameObject* label = o ? o->child(1) : nullptr) game::setText(label->handle(), text);
    };
    caption(CraftCat1, game::byLanguage(language, "General", "Основное"));
    caption(CraftCat2, game::byLanguage(language, "Buildings", "Постройки"));
}

// Empties the grid first and then fills it from the front, so a shorter list leaves no recipe of
// the one before. Two counters run apart: id counts the entries of both categories, kept only the
// cells used. For the categories build, main, main the "main" tab shows ids 2 and 3 in cells 0 and
// 1.
void CraftWindow::craftList(const Json* data) {
    if (!data) return;
    game::TestSocketIO& c = controller();
    // 1.
    game::show(CraftPanel, true);
    // Puts the panel above its siblings, even those that were brought to the front earlier.
    if (GameObject* panel = CraftPanel.get()) panel->setAsLastSibling();
    amountFieldByRank();
    // 2.
    setTabCaptions();
    // 3.
    for (int k = 0; k < kRecipeCells; ++k) {
        GameObject* empty = firstChild(backgroundCells[k]);
        if (!empty) continue;
        empty->setActive(true);
        if (ItemSlotWidget* cell = recipeCells[k].get()) {
            // An empty cell carries its 0-based place in the grid; a recipe drawn there later
            // replaces that with its 1-based id.
            ItemRecord r = ItemRecord::only("empty", k);
            r.tier = 1;
            cell->setData(c, r);
        }
    }
    // 4.
    const Json* list = data->is_object() && data->contains("list") ? &(*data)["list"] : nullptr;
    if (!list || !list->is_array()) {
        log::warningWith([&] {
            return "[craft] \"craftList\" without a list: " +
                   previewJson(*data, log::kPreviewBytes);
        });
        // With null the fill loop is skipped, and the panel stays open with an empty grid.
        list = nullptr;
    }
    int kept = 0, id = 0, dropped = 0;
    if (list) {
        for (const Json& entry : *list) {
            ++id;  // every entry counts, drawn or not
            if (!entry.is_object()) continue;
            const std::optional<std::string> cat = getString(entry, "cat");
            if (!cat || *cat != CraftCat) continue;
            // Matches past the last cell are only counted, for the warning: 43 of them leave kept
            // at 40 and dropped at 3.
            if (kept >= kRecipeCells) {
                ++dropped;
                continue;
            }
            ItemSlotWidget* cell = recipeCells[kept].get();
            // Counted before the null check, so a cell that is gone still uses up its place and
            // the next recipe goes to the next cell.
            ++kept;
            if (!cell) continue;
            cell->setData(c, tierOne(getString(entry, "type").value_or(""), id));
            cell->setDragAndDrop(false);
            cell->setCraftList();
            // The first recipe drawn is chosen without a click: its details are asked for and the
            // inventory's one selection moves to its cell, so the details follow the new list.
            if (kept == 1) {
                getCraftItemDetails(id);
                CraftItemID = id;
                if (auto* inventory = c.module<InventoryWindow>()) {
                    inventory->ItemOpenOption = id;
                    inventory->selectThisSlot(cell);
                }
            }
        }
    }
    if (dropped > 0)
        log::warningWith([&] {
            return "[craft] \"" + CraftCat + "\" has " + std::to_string(kept + dropped) +
                   " recipes; only " + std::to_string(kRecipeCells) + " have a cell";
        });
    // 5.
    for (int k = 0; k < kept; ++k)
        if (GameObject* empty = firstChild(backgroundCells[k])) empty->setActive(false);
}

// Name, description and resources are overwritten even when their keys are missing, so they don't
// mix with those of the recipe before. The price follows its own rules in drawPrice.
void CraftWindow::craftItemDetails(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warningWith([&] {
            return "[craft] \"craftItemDetails\" is no object: " +
                   previewJson(*data, log::kPreviewBytes);
        });
        return;
    }
    game::TestSocketIO& c = controller();
    const Json& d = *data;
    // 1.
    amountFieldByRank();
    const bool optional = c.ownAvatar()._rank > 2;
    game::show(craftOptional1, optional);
    game::show(craftOptional2, optional);
    // 2.
    if (ItemSlotWidget* result = resultCell.get()) {
        result->setData(c, tierOne(getString(d, "type").value_or(""), -1));
        result->setCraftList();
        result->setDragAndDrop(false);
    }
    // 3.
    const Language language = c.currentLanguage();
    const Json* details =
        d.contains("details") && d["details"].is_object() ? &d["details"] : nullptr;
    game::setText(CraftCraftRecipeName, details ? inLanguage(*details, "title", language) : "");
    game::setText(
        CraftCraftRecipeDescription,
        replaceAll(details ? inLanguage(*details, "content", language) : "", "<br>", "\r\n"));
    // 4.
    for (const Handle<ItemSlotWidget>& h : resourceCells)
        if (ItemSlotWidget* cell = h.get()) {
            // All the resource cells are emptied first, because a recipe with one resource fills
            // only the first of them. unsetCraftDetails is the counterpart of the setCraftDetails
            // call below.
            cell->setData(c, ItemRecord::only("empty", -1));
            cell->setDragAndDrop(false);
            cell->unsetCraftDetails();
        }
    // 5.
    if (d.contains("resources") && d["resources"].is_array()) {
        size_t k = 0;
        for (const Json& entry : d["resources"]) {
            // Checked before the index is used, so a fourth resource ends the loop with one
            // warning and never reads past the array.
            if (k >= resourceCells.size()) {
                log::warningWith([&] {
                    return "[craft] a recipe needs " + std::to_string(d["resources"].size()) +
                           " resources; only " + std::to_string(kResourceCells) + " are drawn";
                });
                break;
            }
            // k moves on before the entry is checked, so an entry that is no object leaves its
            // cell empty and the next one keeps its own position.
            ItemSlotWidget* cell = resourceCells[k++].get();
            if (!entry.is_object()) continue;
            if (!cell) continue;
            cell->setData(c, tierOne(getString(entry, "type").value_or(""), -1));
            cell->setCraftList();
            cell->setDragAndDrop(false);
            // Counts that are missing or can't be read become 0.
            cell->setCraftDetails(getInt(entry, "have").value_or(0),
                                  getInt(entry, "amount").value_or(0));
        }
    }
    // 6.
    drawPrice(d);
}

// No price at all hides both blocks; only a price of 1 or more shows them and writes the number.
void CraftWindow::drawPrice(const Json& d) {
    if (!d.contains("price")) {
        game::show(CraftCraftRecipeBuy, false);
        game::show(CraftCraftRecipeTake, false);
        return;
    }
    const std::optional<int> price = getInt(d, "price");
    if (!price) {
        log::warningWith(
            [&] { return "[craft] a price that is no number: " + previewJson(d["price"], 64); });
        return;
    }
    if (*price < 1) return;  // the take controls of the recipe before stay
    // The key's presence decides, whatever its value.
    const bool gem = d.contains("gem");
    game::show(justBuyGem, gem);
    game::show(justBuyGrimcoin, !gem);
    game::show(CraftCraftRecipeBuy, true);
    game::show(CraftCraftRecipeTake, true);
    if (GameObject* text = firstChild(CraftCraftRecipeTake))
        game::setText(text->handle(), std::to_string(*price));
}

}  // namespace rot::items
