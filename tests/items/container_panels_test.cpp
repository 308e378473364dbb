// The container panels drawn from "inventory": the extension offer, the storage and sleeping bag
// grids in their shared containers, the storage's details, the campfire's cells, access and
// history, the workbench, the buttons' tasks, drags in and out, and bad input.
#include "items/container_panels.h"

#include <gtest/gtest.h>

#include "game/widgets.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Delivers "inventory" events with container keys and checks the panels they fill, then what drags
// and buttons send back. Storage and sleeping bag are grids that grow inside the same two parent
// objects, so drawing one has to empty the other; campfire and workbench refill fixed cells. Slot
// ids tell the containers apart: 400 and up for storage, 600 for the workbench, 700 for the
// campfire and 801 for the bag. Events build on each other within a test, because cells, texts and
// visibility last until something redraws them.
class ContainerPanelsTest : public InventoryTest {
  protected:
    items::ContainerPanels& box() { return module<items::ContainerPanels>(); }

    static Json with(Json d, const Json& extra) {
        d.update(extra);
        return d;
    }
    // Just the first cell varies, which is enough to see whether a draw reached the grid: the rest
    // are empty records that give it its length.
    static Json cells(int n, const Json& at0 = empty()) {
        Json list = Json::array();
        for (int k = 0; k < n; ++k) list.push_back(k == 0 ? at0 : empty());
        return list;
    }
    // The campfire's companion keys are filled with valid defaults, durability 64 and owner "Ann"
    // at access level 0, so that a test overrides just the one it is about.
    static Json campfire(Json fire) {
        return with(state(), {{"fire", std::move(fire)},
                              {"stP", 64},
                              {"stD", Json{{"a", 0}, {"o", "Ann"}}},
                              {"stH", Json::array()}});
    }
    // The rare chance is a fraction, 12.5, which the details must show cut to 12%.
    static Json workbench(Json bench) {
        return with(state(), {{"bench", std::move(bench)},
                              {"benchLvl", 3},
                              {"benchDone", 4},
                              {"benchMax", 10},
                              {"benchRare", 12.5},
                              {"benchLeg", 1}});
    }
    // The grid's list agrees with its count and every cell lives under the shared containers.
    void expectGrid(const items::GrowableGrid& g, int n, int s0) {
        // These two checks end the helper on failure, because the loop below indexes the list up
        // to n and would run past a shorter one.
        ASSERT_EQ(g.count, n);
        ASSERT_EQ(g.list.size(), static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            ASSERT_TRUE(g.list[k]);
            // Each cell carries its slot id twice, in the widget and in its drop zone. Both must
            // be s0 + k, or a drop would name another slot than the one drawn: cell 4 of the
            // storage is 404 in both.
            EXPECT_EQ(g.list[k]->getSlotID(), s0 + k);
            EXPECT_EQ(g.list[k]->gameObject().get<items::DropZone>()->slotID, s0 + k);
            EXPECT_EQ(g.list[k]->gameObject().parent(), g.cells.get());
        }
        // Any surplus child means cells of the other grid still hang in the shared containers, so
        // a caller that has just switched grids runs settle() first.
        EXPECT_EQ(g.cells->childCount(), static_cast<size_t>(n));
        EXPECT_EQ(g.frames->childCount(), static_cast<size_t>(n));
    }
    // Drops destroyed objects, so child counts are true.
    void settle() { frames(1); }
};

TEST_F(ContainerPanelsTest, TheExtensionOfferWithAndWithoutGemsAndWhileHidden) {
    start(true);
    auto& b = box();
    struct Case {
        Json offer;
        bool window;
        bool gems;
        const char* price;
    };
    // The presence of "gem" selects the currency, not its value: even false shows the gem picture.
    // The last row also checks that the offer is written while the window is hidden.
    const Case cases[] = {{Json{{"price", 500}}, true, false, "500"},
                          {Json{{"price", 20}, {"gem", 1}}, true, true, "20"},
                          {Json{{"price", 30}, {"gem", false}}, false, true, "30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer.dump());
        Json d = with(classicState(4), {{"bedSlots", cells(8)}, {"extendBed", c.offer}});
        if (!c.window) {
            // Both are needed to keep the window closed: it is hidden here, and the event itself
            // carries "open" 0.
            inv().HideInventory();
            d["open"] = 0;
        }
        // Switched on by hand before each draw, so that finding it hidden afterwards proves the
        // event did it.
        game::show(b.storageClanSwitch, true);
        draw(d);
        EXPECT_EQ(isShown(inv().InventoryPanel), c.window);
        EXPECT_TRUE(isShown(b.classicExtendBed));
        EXPECT_EQ(textOf(b.classicExtendBedPrice), c.price);
        EXPECT_EQ(isShown(b.classicExtendBedGems), c.gems);
        EXPECT_EQ(isShown(b.classicExtendBedGrimcoin), !c.gems);
        EXPECT_EQ(textOf(b.classicExtendBedText), "Extend by 4 cells:");
        EXPECT_FALSE(isShown(b.storageClanSwitch));
    }
    // The bed's cells are drawn only with the window.
    EXPECT_EQ(b.bed.count, 8);
    // The same event without its offer: the key's absence takes the offer away again.
    draw(with(classicState(4), {{"bedSlots", cells(8)}}));
    EXPECT_FALSE(isShown(b.classicExtendBed));
    // In Russian, and from the storage's offer.
    settings.setString("lang", "RU");
    // The storage's offer is written into the same widgets as the bed's, and the new language
    // applies from this draw on without a restart.
    draw(with(state(), {{"storage", cells(2)}, {"extendStorage", Json{{"price", 7}}}}));
    EXPECT_EQ(textOf(b.classicExtendBedText), "Расширить на 4 ячейки:");
    EXPECT_EQ(textOf(b.classicBedTitle), "Хранилище");
}

TEST_F(ContainerPanelsTest, StorageOfTwelveIsRefilledInPlace) {
    start();
    auto& b = box();
    draw(with(state(), {{"storage", cells(12, item("medkit", 4))}}));
    expectGrid(b.storage, 12, 400);
    EXPECT_EQ(b.storage.list[0]->getType(), "medkit");
    EXPECT_TRUE(isShown(inv().classicBedPanel));
    EXPECT_TRUE(isShown(b.storageStorageTitleIcon));
    EXPECT_FALSE(isShown(b.bedStorageTitleIcon));
    EXPECT_EQ(textOf(b.classicBedTitle), "Storage");
    // Keeps a handle to the first cell. If it still equals the list's first entry after the next
    // draw, the cell was refilled and not made again, which is what an unchanged count of 12
    // should lead to.
    const auto first = b.storage.list[0];
    draw(with(state(), {{"storage", cells(12)}}));
    EXPECT_EQ(b.storage.list[0], first);
    EXPECT_EQ(b.storage.list[0]->getType(), "empty");
    expectGrid(b.storage, 12, 400);
}

TEST_F(ContainerPanelsTest, StorageAndBedShareTheirContainers) {
    start(true);
    auto& b = box();
    draw(with(classicState(4), {{"storage", cells(12, item("rope"))}}));
    // This handle is kept to watch the cell's end: once the bed has taken over the containers and
    // a frame has passed, it no longer points to an object.
    const auto storageCell = b.storage.list[0];
    inv().InventoryPanelSwitch("Bed");
    draw(with(classicState(4), {{"bedSlots", cells(8, item("pillow"))}}));
    settle();
    // The bag's ids start at 801, so its eight cells are 801 to 808.
    expectGrid(b.bed, 8, 801);
    EXPECT_EQ(b.storage.count, 0);  // emptied with its cells
    EXPECT_TRUE(b.storage.list.empty());
    EXPECT_FALSE(storageCell);
    EXPECT_EQ(b.bed.list[0]->getType(), "pillow");
    EXPECT_TRUE(isShown(b.bedStorageTitleIcon));
    EXPECT_EQ(textOf(b.classicBedTitle), "Storage");  // the bed never writes it
    // The storage again with its own count unchanged: made again, not left without cells.
    draw(with(classicState(4), {{"storage", cells(12, item("rope"))}}));
    // The bed's cells were destroyed by this draw, and a frame has to pass before the child counts
    // are down to the storage's twelve.
    settle();
    expectGrid(b.storage, 12, 400);
    EXPECT_EQ(b.storage.list[0]->getType(), "rope");
    EXPECT_TRUE(b.bed.list.empty());
    EXPECT_EQ(b.bed.count, 0);
}

TEST_F(ContainerPanelsTest, StorageDetails) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        const bool en = startIn(lang);
        auto& b = box();
        // A "stC" of -1 stands for no clan access. The details state the present situation, "no",
        // while the button names the opposite action, "Enable".
        draw(with(state(), {{"storage", cells(1)}, {"stC", -1}, {"stP", 80.6}, {"stO", "Ann"}}));
        EXPECT_TRUE(isShown(b.storageClanSwitch));
        EXPECT_TRUE(isShown(b.storageLockSwitch));
        EXPECT_TRUE(isShown(b.publicStorageDetailsObj));
        EXPECT_EQ(textOf(b.InventoryChestClanButtonText),
                  en ? "Enable clan access" : "Разрешить доступ клану");
        EXPECT_EQ(textOf(b.InventoryChestFixText),
                  en ? "Repair +25% durability" : "Восстановить +25% прочности");
        EXPECT_EQ(
            textOf(b.InventoryChestDetailsText),
            en ? "Owner: Ann\nClan access: no\nDurability: 80%\n\nTo prevent the storage from "
                 "being destroyed, periodically use repair kits (can be created in the "
                 "Craft section)."
               : "Владелец: Ann\nДоступ для клана: нет\nПрочность: 80%\n\nЧтобы хранилище "
                 "не было разрушено, ремонтируйте его с помощью рем.наборов (можно создать "
                 "в разделе крафта).");
        // With a clan id in "stC" both texts turn round: access reads "yes" and the button offers
        // to disable it.
        draw(with(state(), {{"storage", cells(1)}, {"stC", 15}, {"stP", 50}, {"stO", "Ann"}}));
        EXPECT_EQ(textOf(b.InventoryChestClanButtonText),
                  en ? "Disable clan access" : "Запретить доступ клану");
        EXPECT_NE(textOf(b.InventoryChestDetailsText).find(en ? "Clan access: yes" : "клана: да"),
                  std::string::npos);
        // Without "stP": hidden, the texts kept.
        const std::string before = textOf(b.InventoryChestDetailsText);
        // The owner differs from the earlier event, so a rewritten text could not go unnoticed;
        // the missing durability is what hides the whole group.
        draw(with(state(), {{"storage", cells(1)}, {"stC", -1}, {"stO", "Zed"}}));
        EXPECT_FALSE(isShown(b.storageClanSwitch));
        EXPECT_FALSE(isShown(b.storageLockSwitch));
        EXPECT_FALSE(isShown(b.publicStorageDetailsObj));
        EXPECT_EQ(textOf(b.InventoryChestDetailsText), before);
    }
}

TEST_F(ContainerPanelsTest, CampfireCellsAccessAndHistory) {
    start();
    auto& b = box();
    Json fire = Json::array();
    // Amounts run from 1 to 10, one more entry than there are cells, so a cell's amount tells
    // which entry it was drawn from.
    for (int k = 0; k < 10; ++k) fire.push_back(item("log", k + 1));
    // One empty entry on each side of the border at cell 4, because the two groups draw emptiness
    // differently.
    fire[2] = empty();
    fire[5] = empty();
    Json d = campfire(fire);
    d["stA"] = 1;
    d["stD"] = Json{{"a", 1}, {"o", "Ann"}};
    d["stH"] = Json::array(
        {Json{{"n", "Ann"}, {"t", 0}, {"o", "fire"}}, Json{{"n", "Bo"}, {"t", 7}, {"o", "log"}}});
    // Leaves a different panel active first, so the campfire's event has an earlier choice to
    // replace.
    inv().InventoryPanelSwitch("Bench");
    draw(d);
    EXPECT_TRUE(isShown(inv().campfirePanel));
    EXPECT_EQ(inv().InventoryActualPanel, "");
    for (int k = 0; k < items::kCampfireCells; ++k) {
        SCOPED_TRACE(k);
        const items::ItemSlotWidget& c = *b.campfireCells[k].get();
        EXPECT_EQ(c.getSlotID(), 700 + k);
        const bool empty = k == 2 || k == 5;
        // An empty cell among the first four shows "emptyFp" and cannot be dragged; from the fifth
        // on it is a plain "empty".
        EXPECT_EQ(c.getType(), empty ? (k < 4 ? "emptyFp" : "empty") : "log");
        if (k < 4) {
            EXPECT_EQ(c.gameObject().get<items::Draggable>()->enabled(), !empty);
        }
    }
    EXPECT_EQ(b.campfireCells[8]->getAmount(), 9);  // the tenth entry is ignored
    EXPECT_TRUE(isShown(b.campfireAccessObj));
    // The button of the current level is the one that is disabled: level 1 is the clan's, so the
    // personal button stays usable.
    EXPECT_TRUE(game::isInteractable(b.campfirePersonalButton));
    EXPECT_FALSE(game::isInteractable(b.campfireClanButton));
    EXPECT_EQ(textOf(b.campfireDetails), "Owner: Ann\nAccess: clan\nDurability: 64%");
    // "t" picks the verb: 0 is "made". The value 7 has none, so "Bo" is followed by two spaces,
    // and a blank line parts the entries.
    EXPECT_EQ(textOf(b.campfireHistory), "Ann <color=#C19A38>made</color> fire\n\nBo  log");
    // Russian: the access word is not the button's caption "клан".
    settings.setString("lang", "RU");
    // Without "stA" the access buttons disappear, but the details go on naming the level from
    // "stD".
    d.erase("stA");
    draw(d);
    EXPECT_FALSE(isShown(b.campfireAccessObj));
    EXPECT_EQ(textOf(b.campfireDetails), "Владелец: Ann\nДоступ: клановый\nПрочность: 64%");
    EXPECT_EQ(textOf(b.campfireHistory).rfind("Ann <color=#C19A38>разводит</color> fire", 0), 0u);
    // A level outside 0..2: every button interactable and no word.
    d["stD"]["a"] = 5;
    d["stH"] = Json::array();
    draw(d);
    EXPECT_TRUE(game::isInteractable(b.campfireClanButton));
    EXPECT_EQ(textOf(b.campfireDetails), "Владелец: Ann\nДоступ: \nПрочность: 64%");
    EXPECT_EQ(textOf(b.campfireHistory), "");
}

TEST_F(ContainerPanelsTest, ShortContainersDrawTheirMissingCellsEmpty) {
    start();
    auto& b = box();
    Json full = Json::array();
    for (int k = 0; k < 9; ++k) full.push_back(item("log"));
    // All nine cells are filled first, so that emptiness after the short list can come from
    // nothing but the redraw.
    draw(campfire(full));
    draw(workbench(Json::array({item("axe"), item("metal")})));
    draw(campfire(Json::array({item("log")})));
    EXPECT_EQ(b.campfireCells[0]->getType(), "log");
    // The cell held a log before, so both its picture and its dragging have to be taken back, not
    // just left alone.
    EXPECT_EQ(b.campfireCells[1]->getType(), "emptyFp");
    EXPECT_FALSE(b.campfireCells[1]->gameObject().get<items::Draggable>()->enabled());
    EXPECT_EQ(b.campfireCells[8]->getType(), "empty");
    draw(workbench(Json::array({item("axe")})));
    EXPECT_EQ(b.workbenchCells[0]->getType(), "axe");
    EXPECT_EQ(b.workbenchCells[1]->getType(), "empty");
    EXPECT_EQ(b.workbenchCells[1]->getSlotID(), 601);
}

TEST_F(ContainerPanelsTest, TheWorkbench) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        const bool en = startIn(lang);
        auto& b = box();
        draw(workbench(Json::array({item("axe"), item("metal", 5), item("gold")})));
        EXPECT_TRUE(isShown(inv().workbenchPanel));
        EXPECT_EQ(b.workbenchCells[0]->getType(), "axe");
        EXPECT_EQ(b.workbenchCells[0]->getSlotID(), 600);
        EXPECT_EQ(b.workbenchCells[1]->getType(), "metal");
        EXPECT_EQ(b.workbenchCells[1]->getSlotID(), 601);
        EXPECT_EQ(textOf(b.workbenchInterfaceTitle), en ? "Workbench." : "Верстак.");
        EXPECT_EQ(textOf(b.workbenchInterfaceUpgradeItem),
                  en ? "Improve an item" : "Улучшить предмет");
        // The details hold more than is checked, hence the searches: level 3 with 4 of 10 done
        // forms one line, the two chances the next ones.
        const std::string details = textOf(b.workbenchInterfaceDetails);
        EXPECT_NE(details.find(en ? "Your mechanic skill level: 3 ( 4/10 )"
                                  : "Ваш уровень навыка механика: 3 ( 4/10 )"),
                  std::string::npos);
        EXPECT_NE(
            details.find(en ? "Rare upgrade chance: 12%\nLegendary upgrade chance: 1%"
                            : "Шанс на редкое улучшение: 12%\nШанс на легендарное улучшение: 1%"),
            std::string::npos);
    }
}

TEST_F(ContainerPanelsTest, ACampfireEventMidDragDrawsNothingWhileOthersRedraw) {
    start();
    auto& b = box();
    Json fire = Json::array();
    for (int k = 0; k < 9; ++k) fire.push_back(item("log"));
    Json d = campfire(fire);
    d["inventory"][0] = item("medkit", 3);
    draw(d);
    const Vec2 from = centre(button(inv().inventoryCells[0]));
    // A press and two moves, without a release, leave the drag hanging while the events arrive.
    pressAt(from);
    moveTo(from + Vec2{40, 0});
    moveTo(from + Vec2{80, 0});
    // Without a running drag the later checks would prove nothing, so the test stops here if it
    // did not start.
    ASSERT_TRUE(inv().dragInProgress());
    // The event changes both the cells and the owner, so either one would betray a draw.
    Json later = campfire(Json::array());
    later["stD"]["o"] = "Zed";
    draw(later);
    EXPECT_EQ(b.campfireCells[0]->getType(), "log");
    EXPECT_EQ(textOf(b.campfireDetails).substr(0, 10), "Owner: Ann");
    // Storage and workbench do not wait for the drag to end: their cells and panels change while
    // the item is still held.
    draw(with(state(), {{"storage", cells(3, item("rope"))}}));
    EXPECT_EQ(b.storage.list[0]->getType(), "rope");
    EXPECT_TRUE(isShown(inv().classicBedPanel));
    draw(workbench(Json::array({item("axe"), empty()})));
    EXPECT_EQ(b.workbenchCells[0]->getType(), "axe");
    releaseAt(from + Vec2{80, 0});
}

TEST_F(ContainerPanelsTest, DragsInAndOutNameTheContainersSlots) {
    start();
    auto& b = box();
    Json d = with(state(), {{"storage", cells(6, item("rope"))}});
    d["inventory"][0] = item("medkit", 3);
    draw(d);
    drag(button(inv().inventoryCells[0]), button(b.storage.list[4]));
    drag(button(b.storage.list[0]), button(inv().inventoryCells[7]));
    // "s1" is the target and "s2" the source. Bag cell 0 has id 1 and goes to storage cell 4,
    // which is 404; storage cell 0, id 400, goes to bag cell 7, id 8.
    EXPECT_EQ(sent("stack"),
              (std::vector<Json>{Json{{"s1", 404}, {"s2", 1}}, Json{{"s1", 8}, {"s2", 400}}}));
}

TEST_F(ContainerPanelsTest, EachButtonSendsItsTask) {
    start();
    auto& b = box();
    // The two draws fill the campfire and then the storage, the panels that hold most of the
    // buttons clicked below.
    draw(with(campfire(Json::array()), {{"stA", 1}}));
    draw(with(state(), {{"storage", cells(1)}, {"stC", -1}, {"stP", 5}, {"stO", "A"}}));
    const int sounds = ctl()->clickSoundCount();
    // The buttons stand in the same order as the expected tasks, since the tasks are compared as a
    // sequence.
    for (const ObjectHandle* button :
         {&b.InventoryChestFixButton, &b.InventoryChestClanButton, &b.campfirePersonalButton,
          &b.campfireClanButton, &b.campfireAllButton, &b.workbenchButtonUpgrade})
        game::click(*button);
    EXPECT_EQ(tasks(), (std::vector<std::string>{"fixStorage", "clanStorage", "fpPersonal",
                                                 "fpClan", "fpAll", "upItem"}));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 6);
    // Bound once: no other module sends them again.
    EXPECT_EQ(tasks().size(), 6u);
}

TEST_F(ContainerPanelsTest, StaticCaptions) {
    // These are the captions from before any container is drawn; a storage event later replaces
    // the "Sleeping bag" title with "Storage".
    const CaptionWant wants[] = {{"classicBedTitle", "Sleeping bag", "Спальный мешок"},
                                 {"campfireAccessTitle", "Access:", "Доступ:"},
                                 {"campfireFuelText", "Fuel", "Топливо"},
                                 {"campfirePersonalTitle", "personal", "личный"},
                                 {"campfireClanTitle", "clan", "клан"},
                                 {"campfireAllTitle", "for all", "общий"}};
    expectCaptions(wants);
}

TEST_F(ContainerPanelsTest, BadInputIsLoggedAndTheRestDrawn) {
    start();
    auto& b = box();
    Json fire = Json::array();
    for (int k = 0; k < 9; ++k) fire.push_back(item("log"));
    Json d = campfire(fire);
    // Entries 1 and 2 are skipped, one being plain text and the other having a number for a name.
    // The last merely lacks "t", so it is drawn without a verb.
    d["stH"] =
        Json::array({Json{{"n", "Ann"}, {"t", 1}, {"o", "log"}}, "x",
                     Json{{"n", 5}, {"t", 1}, {"o", "log"}}, Json{{"n", "Bo"}, {"o", "axe"}}});
    d["stD"] = "open";
    // One broken record in the middle is logged under its index, and the cell after it must still
    // be filled. The list goes back into the event because campfire() was given a copy.
    fire[3] = Json{{"t", 9}};
    d["fire"] = fire;
    draw(d);
    EXPECT_EQ(textOf(b.campfireHistory), "Ann <color=#92B751>put</color> log\n\nBo  axe");
    EXPECT_TRUE(logged("campfire history entry 1 is skipped"));
    EXPECT_TRUE(logged("campfire history entry 2 is skipped"));
    EXPECT_TRUE(logged("\"stD\" is no object"));
    EXPECT_TRUE(logged("campfire entry 3: not an item record"));
    EXPECT_EQ(b.campfireCells[4]->getType(), "log");  // the rest drawn
    // Lists that are not lists, offers that are no objects, a storage without its owner.
    draw(with(state(), {{"storage", cells(2, item("rope"))}}));
    // The storage drawn just before gives the bad list something to leave untouched: its first
    // cell still holds the rope afterwards.
    draw(with(state(), {{"storage", "many"}, {"extendStorage", 5}, {"stC", 1}, {"stP", 3}}));
    EXPECT_TRUE(logged("\"storage\" is not a list"));
    EXPECT_TRUE(logged("\"extendStorage\" is no object"));
    EXPECT_TRUE(logged("the storage's owner \"stO\" is missing"));
    EXPECT_EQ(b.storage.list[0]->getType(), "rope");
    EXPECT_FALSE(isShown(b.classicExtendBed));
    // An object where a list belongs is logged, and the window stays open.
    draw(with(state(), {{"bench", Json::object()}}));
    EXPECT_TRUE(logged("\"bench\" is not a list"));
    EXPECT_TRUE(isShown(inv().InventoryPanel));
}

}  // namespace
}  // namespace rot::test
