// The craft panel: the recipe grid, the details, the amount rule and the requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/widgets.h"
#include "items/craft_amount.h"
#include "items/craft_window.h"
#include "platform/ui/input_field.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using items::CraftWindow;
using items::ItemSlotWidget;
using items::kRecipeCells;

// A list entry carries no id of its own; the craft window numbers recipes by their position in the
// list it receives.
Json recipe(const std::string& cat, const std::string& type) {
    return Json{{"cat", cat}, {"type", type}};
}

// Tests here play the server with serverSends, act with tap or click, then read the widgets and
// the requests returned by sent. Requests pile up until clearEmits, so a test that counts them
// clears first or allows for the earlier ones.
class CraftTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        start();
        // Of the ranks tried in TheRankShowsTheAmountFieldAndTheOptionalBlocks, 5 is the one that
        // shows the amount field, so the other tests run with the field visible.
        standInOwnAvatar()._rank = 5;
    }
    CraftWindow& craft() { return module<CraftWindow>(); }
    void rank(int r) { ownView._rank = r; }

    // Two "main" recipes, a "build" one, an entry that is no object, one more "main".
    static Json mixedList() {
        // The wall and the 17 stand between "main" recipes, so a recipe's cell and its id drift
        // apart from the third "main" recipe on.
        return Json{{"list", Json::array({recipe("main", "axe"), recipe("main", "bandage"),
                                          recipe("build", "wall"), 17, recipe("main", "spear")})}};
    }
    // Both texts carry two languages, so the "lang" setting at the time of the event decides which
    // one is expected. There is no "price" key; a test that needs a price adds it to the returned
    // object.
    static Json details(const Json& resources) {
        return Json{{"type", "axe"},
                    {"details",
                     {{"title", {{"EN", "Axe"}, {"RU", "Топор"}}},
                      {"content", {{"EN", "Chops<br>wood"}, {"RU", "Рубит<br>лес"}}}}},
                    {"resources", resources}};
    }
    // The object and its InputField must both exist, because the lookups are dereferenced
    // unchecked.
    ui::InputField& amountField() {
        return *craft().craftAmountInputField.get()->get<ui::InputField>();
    }
    // A cell without a counter gives "(none)", which keeps it apart from a counter whose text is
    // empty.
    std::string counterOf(const Handle<ItemSlotWidget>& cell) {
        GameObject* c = cell->craftNeedRef.get();
        return c ? game::textOf(c->child(0)->handle()) : std::string("(none)");
    }
    // Background k pairs with recipe cell k, and its child is expected to be on exactly when that
    // cell is empty.
    bool backgroundShown(int k) { return craft().backgroundCells[k].get()->child(0)->activeSelf(); }
    std::string takePrice() {
        return game::textOf(craft().CraftCraftRecipeTake.get()->child(0)->handle());
    }
};

TEST_F(CraftTest, TheListFillsTheTabsCellsWithIdsCountedOverTheWholeList) {
    tap(craft().craftButton);
    EXPECT_EQ(sent("getCraft"), (std::vector<Json>{Json::object()}));
    // The selection is already recipe 1 before any list has arrived.
    EXPECT_EQ(craft().CraftItemID, 1);
    serverSends("craftList", mixedList());
    EXPECT_TRUE(game::isShown(craft().CraftPanel));
    // Ids start at 1 and advance for every list entry, while cells advance only for matching ones.
    // The wall takes id 3 and the 17 takes id 4, so the spear sits in the third cell with id 5.
    const std::vector<std::pair<std::string, int>> main = {
        {"axe", 1}, {"bandage", 2}, {"spear", 5}};
    for (int k = 0; k < kRecipeCells; ++k) {
        SCOPED_TRACE(k);
        const ItemSlotWidget& cell = *craft().recipeCells[k].get();
        if (k < 3) {
            EXPECT_EQ(cell.type, main[k].first);
            EXPECT_EQ(cell.slot, main[k].second);
            EXPECT_EQ(cell.tier, 1);
            EXPECT_TRUE(cell.isCraftList);
            EXPECT_FALSE(cell.dragAndDropEnabled());
        } else {
            EXPECT_EQ(cell.type, "empty");
            // The slot has two meanings: a filled cell holds the recipe's id, an empty one its own
            // index, counted from 0.
            EXPECT_EQ(cell.slot, k);
        }
        EXPECT_EQ(backgroundShown(k), k >= 3);
    }
    // The first recipe's details, asked by the handler and again by its selection.
    EXPECT_EQ(sent("craftItemDetails"), (std::vector<Json>{Json{{"id", 1}}, Json{{"id", 1}}}));
    EXPECT_EQ(craft().CraftItemID, 1);
    // The chosen recipe is kept in the inventory's own selection, so recipe cells and item cells
    // share one selected slot.
    EXPECT_EQ(inv().selectedSlot, craft().recipeCells[0]);

    // The other tab: its colours, the request, and its first recipe is number 3.
    socket().clearEmits();
    tap(craft().CraftCat2);
    // The tap stores the category and asks for a list. The same full list then fills the cells
    // differently, because the filter is applied when it arrives.
    EXPECT_EQ(craft().CraftCat, "build");
    EXPECT_EQ(sent("getCraft").size(), 1u);
    // The chosen tab wears the inactive look, the other the active one.
    EXPECT_EQ(game::colorOf(craft().CraftCat2Obj), Color::rgba8(148, 111, 24));
    EXPECT_EQ(game::colorOf(craft().CraftCat1Obj), Color::rgba8(25, 92, 88));
    serverSends("craftList", mixedList());
    EXPECT_EQ(craft().recipeCells[0]->type, "wall");
    EXPECT_EQ(craft().recipeCells[0]->slot, 3);
    EXPECT_EQ(craft().recipeCells[1]->type, "empty");
    // The id is still 3 although the wall is in the first cell: filtering by tab does not renumber
    // the recipes.
    EXPECT_EQ(sent("craftItemDetails").front(), (Json{{"id", 3}}));
    EXPECT_EQ(game::textOf(craft().CraftCat2.get()->child(1)->handle()), "Buildings");
    settings.setString("lang", "RU");
    serverSends("craftList", mixedList());
    EXPECT_EQ(game::textOf(craft().CraftCat1.get()->child(1)->handle()), "Основное");
}

TEST_F(CraftTest, ACategoryWithoutRecipesLeavesEveryCellEmptyAndAsksNothing) {
    serverSends("craftList", mixedList());
    socket().clearEmits();
    craft().CraftCat = "pets";
    // The ids in this list run from 1 to 5, so a 7 that survives shows that the handler selected
    // nothing.
    craft().CraftItemID = 7;
    serverSends("craftList", mixedList());
    for (int k = 0; k < kRecipeCells; ++k) {
        EXPECT_EQ(craft().recipeCells[k]->type, "empty");
        EXPECT_TRUE(backgroundShown(k));
    }
    EXPECT_TRUE(sent("craftItemDetails").empty());
    EXPECT_EQ(craft().CraftItemID, 7);
}

TEST_F(CraftTest, TheRankShowsTheAmountFieldAndTheOptionalBlocks) {
    // There are two separate thresholds: the optional blocks appear from rank 3, the amount field
    // only at rank 5. Ranks 3 and 4 therefore show the blocks without the field.
    struct Case {
        int rank;
        bool field, optional;
    } cases[] = {{2, false, false}, {3, false, true}, {4, false, true}, {5, true, true}};
    for (const Case& c : cases)
        for (const char* event : {"craftList", "craftItemDetails"}) {
            SCOPED_TRACE(std::string(event) + " rank " + std::to_string(c.rank));
            rank(c.rank);
            // The text is set anew before each event, so a "1" afterwards must come from that
            // event's handler and not from an earlier pass.
            amountField().setText("7");
            serverSends(event, std::string(event) == "craftList" ? mixedList() : details({}));
            EXPECT_EQ(game::isShown(craft().craftAmountObj), c.field);
            // Hidden, the field keeps its text (and Create still reads it).
            EXPECT_EQ(amountField().text(), c.field ? "1" : "7");
            if (std::string(event) == "craftItemDetails") {
                EXPECT_EQ(game::isShown(craft().craftOptional1), c.optional);
                EXPECT_EQ(game::isShown(craft().craftOptional2), c.optional);
            }
        }
}

TEST_F(CraftTest, TheAmountRuleOfCreateAndTake) {
    // A text has one of three outcomes, matching craftAmountOf below. An amount of 1, which also
    // stands for blank or out-of-range text such as "100" or "-3", is sent at once; 2 to 99 asks
    // first, so " 7 " asks for 7; text that is no whole number, such as "abc", does nothing.
    struct Case {
        const char* text;
        int immediate;  // the amount sent at once, 0: none
        int confirmed;  // the amount a confirmation asks for, 0: none
    } cases[] = {
        {"1", 1, 0},           {"0", 1, 0},   {"100", 1, 0}, {"", 1, 0},
        {" 7 ", 0, 7},         {"abc", 0, 0}, {"2.5", 0, 0}, {"99", 0, 99},
        {"99999999999", 1, 0}, {"-3", 1, 0},
    };
    for (const bool take : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(take ? "take " : "create ") + "\"" + c.text + "\"");
            // An immediate request closes the panel and sets CraftItemID to -1, so each case needs
            // a new list to reopen it and select recipe 1. The details then supply the name used
            // in the question. Emits are cleared only after both, because the list itself triggers
            // detail requests.
            serverSends("craftList", mixedList());
            serverSends("craftItemDetails", details({}));
            socket().clearEmits();
            // A confirmed case leaves its question open, so it is closed here before the next case
            // starts.
            ctl()->dialogs().CancelConfirmWindow();
            // No case yields 42, so finding it afterwards proves that a refused text never reached
            // the stored amount.
            craft().craftOrBuyAmount = 42;
            amountField().setText(c.text);
            const int sounds = ctl()->clickSoundCount();
            game::click(take ? craft().CraftTakeButton : craft().CraftCreateButton);
            // The two buttons differ only in this name, which is also the type of the
            // confirmation.
            const char* request = take ? "buyItem" : "craftItem";
            const auto& confirm = ctl()->dialogs().lastConfirmRequest();
            if (c.immediate) {
                EXPECT_EQ(sent(request), (std::vector<Json>{Json{{"id", 1}, {"a", 1}}}));
                EXPECT_EQ(craft().craftOrBuyAmount, 1);
                // After sending, no recipe is selected; -1 cannot be mistaken for an id, since ids
                // start at 1.
                EXPECT_EQ(craft().CraftItemID, -1);
                EXPECT_FALSE(game::isShown(craft().CraftPanel));
            } else {
                EXPECT_TRUE(sent(request).empty());
            }
            if (c.confirmed) {
                EXPECT_TRUE(game::isShown(ctl()->dialogs().objects().ConfirmWindowPanel));
                EXPECT_EQ(confirm.type, request);
                // This matches the recipe's id, not the amount, which waits in craftOrBuyAmount
                // until the player answers.
                EXPECT_EQ(confirm.value, "1");
                EXPECT_EQ(confirm.description, "Do you want to create:\n\n[Axe] x " +
                                                   std::to_string(c.confirmed) + " ?");
                EXPECT_EQ(craft().craftOrBuyAmount, c.confirmed);
            }
            if (!c.immediate && !c.confirmed) {
                EXPECT_EQ(craft().craftOrBuyAmount, 42);
            }
            // The click sound plays for a request or a question; a refused text stays silent.
            EXPECT_EQ(ctl()->clickSoundCount(), sounds + (c.immediate || c.confirmed ? 1 : 0));
        }
}

TEST_F(CraftTest, AConfirmedCreateSendsTheAmountAndACancelledOneKeepsIt) {
    // The accepted pass runs in English and the cancelled one in Russian, so one loop covers both
    // answers and both wordings of the question.
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "cancel");
        settings.setString("lang", accept ? "EN" : "RU");
        serverSends("craftList", mixedList());
        serverSends("craftItemDetails", details({}));
        socket().clearEmits();
        amountField().setText("5");
        game::click(craft().CraftCreateButton);
        EXPECT_EQ(ctl()->dialogs().lastConfirmRequest().description,
                  accept ? "Do you want to create:\n\n[Axe] x 5 ?"
                         : "Вы действительно хотите создать:\n\n[Топор] x 5 ?");
        frames(16);  // past the click guard
        game::click(accept ? ctl()->dialogs().objects().ConfirmWindowYesButton
                           : ctl()->dialogs().objects().ConfirmWindowNoButton);
        if (accept) {
            EXPECT_EQ(sent("craftItem"), (std::vector<Json>{Json{{"id", 1}, {"a", 5}}}));
            // Once sent, the stored amount returns to 1, whereas cancelling leaves both the 5 and
            // the open panel as they were.
            EXPECT_EQ(craft().craftOrBuyAmount, 1);
            EXPECT_FALSE(game::isShown(craft().CraftPanel));
        } else {
            EXPECT_TRUE(sent("craftItem").empty());
            EXPECT_EQ(craft().craftOrBuyAmount, 5);
            EXPECT_TRUE(game::isShown(craft().CraftPanel));
        }
    }
}

TEST_F(CraftTest, DetailsDrawTheResultTextsResourcesAndPrice) {
    serverSends("craftList", mixedList());
    // A resource's cell follows its position in the array, even past a bad entry: "junk" uses up
    // the third place, so the valid rope is fourth and is not drawn. The recipe list differs, as
    // there a bad entry leaves no gap.
    Json d = details(Json::array({Json{{"type", "wood"}, {"have", 3}, {"amount", 5}},
                                  Json{{"type", "stone"}, {"have", 1e30}, {"amount", -2}}, "junk",
                                  Json{{"type", "rope"}, {"have", 1}, {"amount", 1}}}));
    d["price"] = 250;
    serverSends("craftItemDetails", d);
    const CraftWindow& w = craft();
    EXPECT_EQ(w.resultCell->type, "axe");
    // Recipe ids start at 1 and cell indices at 0, so -1 marks the result cell as neither.
    EXPECT_EQ(w.resultCell->slot, -1);
    EXPECT_EQ(game::textOf(w.CraftCraftRecipeName), "Axe");
    EXPECT_EQ(game::textOf(w.CraftCraftRecipeDescription), "Chops\r\nwood");
    EXPECT_EQ(w.resourceCells[0]->type, "wood");
    EXPECT_EQ(counterOf(w.resourceCells[0]), "3 / 5");
    // 1e30 does not fit an int and is clamped to the largest one, while the negative amount is
    // shown unchanged.
    EXPECT_EQ(counterOf(w.resourceCells[1]), "2147483647 / -2");  // saturated
    EXPECT_EQ(w.resourceCells[2]->type, "empty");  // not an object: its cell stays reset
    EXPECT_EQ(counterOf(w.resourceCells[2]), "(none)");
    EXPECT_TRUE(logged("only 3 are drawn"));  // the fourth has no cell
    // No "gem": the Grimcoin price.
    EXPECT_TRUE(game::isShown(w.CraftCraftRecipeTake));
    EXPECT_TRUE(game::isShown(w.CraftCraftRecipeBuy));
    EXPECT_TRUE(game::isShown(w.justBuyGrimcoin));
    EXPECT_FALSE(game::isShown(w.justBuyGem));
    EXPECT_EQ(takePrice(), "250");

    // Price 0 leaves the take controls of the recipe before; a gem price switches the icon; no
    // price hides them; a new details view resets the resources.
    d = details(Json::array());
    // The steps from here on depend on their order, because each checks what the previous event
    // left on the same controls. The 250 expected below comes from the first event.
    d["price"] = 0;
    serverSends("craftItemDetails", d);
    EXPECT_TRUE(game::isShown(w.CraftCraftRecipeTake));
    EXPECT_EQ(takePrice(), "250");
    EXPECT_EQ(w.resourceCells[0]->type, "empty");
    EXPECT_EQ(counterOf(w.resourceCells[0]), "(none)");
    // The fraction is cut off, not rounded: 12.9 shows as 12.
    d["price"] = 12.9;
    d["gem"] = 1;
    serverSends("craftItemDetails", d);
    EXPECT_TRUE(game::isShown(w.justBuyGem));
    EXPECT_FALSE(game::isShown(w.justBuyGrimcoin));
    EXPECT_EQ(takePrice(), "12");
    d["price"] = 1e40;  // saturates
    serverSends("craftItemDetails", d);
    EXPECT_EQ(takePrice(), "2147483647");
    d["price"] = "free";  // no number: logged, the take controls stay
    serverSends("craftItemDetails", d);
    EXPECT_EQ(takePrice(), "2147483647");
    EXPECT_TRUE(logged("a price that is no number"));
    // A missing price is not the same as 0: it hides the controls, where 0 leaves them untouched.
    d.erase("price");
    settings.setString("lang", "RU");
    serverSends("craftItemDetails", d);
    EXPECT_FALSE(game::isShown(w.CraftCraftRecipeTake));
    EXPECT_FALSE(game::isShown(w.CraftCraftRecipeBuy));
    EXPECT_EQ(game::textOf(w.CraftCraftRecipeName), "Топор");
}

TEST_F(CraftTest, ARecipeTapAsksItsDetailsAndLeavesTheItemActionsOff) {
    serverSends("craftList", mixedList());
    socket().clearEmits();
    tapCell(craft().recipeCells[1]);
    EXPECT_EQ(sent("craftItemDetails"), (std::vector<Json>{Json{{"id", 2}}}));
    EXPECT_EQ(craft().CraftItemID, 2);
    EXPECT_EQ(inv().selectedSlot, craft().recipeCells[1]);
    // A recipe shares the inventory's selection but is not a carried item, so none of these four
    // actions may be available for it.
    for (const ObjectHandle* b : {&inv().InventoryUseButton, &inv().InventorySplitButton,
                                  &inv().InventoryDropButton, &inv().InventoryInfoButton})
        EXPECT_FALSE(game::isInteractable(*b));
    EXPECT_TRUE(sent("gcp").empty());
    // Not connected, a tap asks nothing.
    ctl()->connection.isConnected = false;
    tapCell(craft().recipeCells[2]);
    // The emits were not cleared in between, so the single request is the one from the connected
    // tap above.
    EXPECT_EQ(sent("craftItemDetails").size(), 1u);
}

TEST_F(CraftTest, CloseHidesThePanelAndTheInventoryButNotMidDrag) {
    Json s = state();
    s["inventory"][0] = item("medkit", 3);
    draw(s);
    const Vec2 from = centre(button(inv().inventoryCells[0]));
    pressAt(from);
    moveTo(from + Vec2{0, 30});
    // Without a running drag the inventory would have no reason to stay open, so the test stops
    // here if none began.
    ASSERT_TRUE(inv().dragInProgress());
    serverSends("craftList", mixedList());
    const int sounds = ctl()->clickSoundCount();
    game::click(craft().CraftPanelCloseButton);
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
    EXPECT_FALSE(game::isShown(craft().CraftPanel));
    EXPECT_TRUE(game::isShown(inv().InventoryPanel));  // the inventory refuses mid-drag
    // The release ends the drag. The list has to be sent again because the first close already hid
    // the craft panel.
    releaseAt(from + Vec2{0, 30});
    serverSends("craftList", mixedList());
    game::click(craft().CraftPanelCloseButton);
    EXPECT_FALSE(game::isShown(inv().InventoryPanel));
    // The list had selected its first recipe, so the empty handle shows that a full close also
    // drops the selection.
    EXPECT_EQ(inv().selectedSlot, Handle<ItemSlotWidget>());
}

TEST_F(CraftTest, MoreThanFortyRecipesAndBadListsAreLoggedAndDrawNothingPastTheCells) {
    Json many{{"list", Json::array()}};
    // The names run from r0 to r44, so the last of the 40 cells holds r39 and the five from r40 on
    // are not drawn.
    for (int k = 0; k < 45; ++k) many["list"].push_back(recipe("main", "r" + std::to_string(k)));
    serverSends("craftList", many);
    EXPECT_EQ(craft().recipeCells[39]->type, "r39");
    EXPECT_TRUE(logged("has 45 recipes; only 40 have a cell"));
    // The three shapes are a "list" that is no array, a payload that is no object, and an object
    // without "list". Only the first finds r0 still in the cell and so proves the clearing; the
    // others show that it stays empty.
    for (const Json& bad : {Json{{"list", 5}}, Json::array({1}), Json{{"x", 1}}}) {
        SCOPED_TRACE(dumpJson(bad));
        serverSends("craftList", bad);
        EXPECT_EQ(craft().recipeCells[0]->type, "empty");
    }
    EXPECT_TRUE(logged("\"craftList\" without a list"));
    serverSends("craftItemDetails", Json::array({1}));
    EXPECT_TRUE(logged("\"craftItemDetails\" is no object"));
    // Nothing is checked after these two events; the handlers only have to return when there is no
    // payload.
    serverSendsNoData("craftList");
    serverSendsNoData("craftItemDetails");
}

TEST(CraftAmount, ReadsWholeNumbersOnly) {
    // A whole number outside 1 to 99 counts as 1, even one too large for an int, and so does blank
    // text. Anything else that is not purely a whole number gives nullopt, including "1e2" and a
    // lone "-". Surrounding whitespace, a plus sign and leading zeros are accepted, so "007" is 7.
    struct Case {
        const char* text;
        std::optional<int> amount;
    } cases[] = {{"", 1},
                 {"  ", 1},
                 {"1", 1},
                 {"2", 2},
                 {"99", 99},
                 {"100", 1},
                 {"0", 1},
                 {"-5", 1},
                 {"+7", 7},
                 {"\t8\n", 8},
                 {"007", 7},
                 {"99999999999", 1},
                 {"abc", std::nullopt},
                 {"2.5", std::nullopt},
                 {"1e2", std::nullopt},
                 {"-", std::nullopt},
                 {"7 7", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(items::craftAmountOf(c.text), c.amount) << c.text;
}

}  // namespace
}  // namespace rot::test
