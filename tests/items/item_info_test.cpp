// The item information window: its two events, both layouts, the details and review blocks, the
// click guard of its buttons and the review button's store page.
#include <gtest/gtest.h>

#include "game/widgets.h"
#include "items/item_info_window.h"
#include "platform/base/link_opener.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;
using items::ItemInfoWindow;

// Each window test sends a server event and reads the texts and the visible blocks it leaves.
// "ItemDescription" carries one text per language and "ItemDescription2" plain texts with a choice
// of layout. The window lives on between events, so a text that an event doesn't bring stays from
// the one before, and several tests depend on that.
class ItemInfoTest : public InventoryTest {
  protected:
    ItemInfoWindow& info() { return module<ItemInfoWindow>(); }
};

// The tag has to be complete: the unfinished "<br" passes through unchanged. Two tags in a row
// give two line breaks.
TEST(ItemInfoText, LineBreaksReplaceEveryBr) {
    EXPECT_EQ(items::withLineBreaks("a<br>b<br><br>c"), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(items::withLineBreaks("<br"), "<br");
}

TEST_F(ItemInfoTest, TwoLanguageDescriptionInTheSettingsLanguage) {
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        settings.setString("lang", lang);
        // The game is started again for each language, after the setting is written, so that the
        // window takes its texts and the caption of the details block in that language.
        start();
        serverSends("ItemDescription", Json::parse(R"({"title": {"EN": "Medkit", "RU": "Аптечка"},
                                    "content": {"EN": "Heals.<br>Fast.", "RU": "Лечит.<br>Быстро."},
                                    "params": "hp +50<br>3 s", "review": 0})"));
        ItemInfoWindow& w = info();
        const bool en = std::string(lang) == "EN";
        EXPECT_TRUE(isShown(w.ItemDescriptionWindow));
        EXPECT_TRUE(isShown(w.itemDescriptionStructNormal));
        EXPECT_FALSE(isShown(w.itemDescriptionStructWide));
        EXPECT_EQ(textOf(w.ItemDescriptionTitle), en ? "Medkit" : "Аптечка");
        EXPECT_EQ(textOf(w.ItemDescriptionDescription),
                  en ? "Heals.\r\nFast." : "Лечит.\r\nБыстро.");
        EXPECT_TRUE(isShown(w.dopItemDetailsPanel));
        EXPECT_EQ(textOf(w.dopItemDetailsTitle), en ? "Details" : "Параметры");
        EXPECT_EQ(textOf(w.dopItemDetailsText), "hp +50\r\n3 s");
        // The number here is 0 and the button still shows: the presence of "review" counts, not
        // its value.
        EXPECT_TRUE(isShown(w.reviewButtonObj));
    }
}

// Texts and blocks treat a missing key differently. The title "One" stays because the second event
// has no title, while the review button and the details block are hidden because their keys are
// missing.
TEST_F(ItemInfoTest, AbsentKeysKeepTheirTextsAndHideTheBlocks) {
    start();
    serverSends("ItemDescription", Json::parse(R"({"title": {"EN": "One"}, "review": 1,
                                                   "params": "x"})"));
    serverSends("ItemDescription", Json::parse(R"({"content": {"EN": "Two"}})"));
    ItemInfoWindow& w = info();
    EXPECT_EQ(textOf(w.ItemDescriptionTitle), "One");
    EXPECT_EQ(textOf(w.ItemDescriptionDescription), "Two");
    EXPECT_FALSE(isShown(w.reviewButtonObj));
    EXPECT_FALSE(isShown(w.dopItemDetailsPanel));
    // No data: nothing at all.
    game::show(w.ItemDescriptionWindow, false);
    // The window was hidden just before, so an event without data that opened it would be noticed.
    serverSendsNoData("ItemDescription");
    serverSendsNoData("ItemDescription2");
    EXPECT_FALSE(isShown(w.ItemDescriptionWindow));
}

TEST_F(ItemInfoTest, PlainDescriptionFillsOnlyTheLayoutItShows) {
    start();
    ItemInfoWindow& w = info();
    serverSends("ItemDescription2",
                Json::parse(R"({"title": "Wide one", "content": "a<br>b", "wide": false})"));
    // "wide" is false and the wide layout is still chosen, because the key's presence decides.
    EXPECT_TRUE(isShown(w.itemDescriptionStructWide));
    EXPECT_FALSE(isShown(w.itemDescriptionStructNormal));
    EXPECT_EQ(textOf(w.itemDescriptionStructWideTitle), "Wide one");
    EXPECT_EQ(textOf(w.itemDescriptionStructWideAbout), "a\r\nb");
    // The other layout has never been filled, so its title is still empty.
    EXPECT_EQ(textOf(w.ItemDescriptionTitle), "");
    serverSends("ItemDescription2", Json::parse(R"({"title": "Normal", "content": "c"})"));
    EXPECT_TRUE(isShown(w.itemDescriptionStructNormal));
    EXPECT_FALSE(isShown(w.itemDescriptionStructWide));
    EXPECT_EQ(textOf(w.ItemDescriptionTitle), "Normal");
    // Switching layouts doesn't wipe the hidden one.
    EXPECT_EQ(textOf(w.itemDescriptionStructWideTitle), "Wide one");
}

TEST_F(ItemInfoTest, WrongTypedTextsAreLoggedAndLeaveTheirElements) {
    start();
    ItemInfoWindow& w = info();
    serverSends("ItemDescription2", Json::parse(R"({"title": "Kept", "content": "Kept too"})"));
    // A number, a list and a number stand where texts belong. The first two leave the earlier
    // "Kept" texts alone, and the third hides the details block.
    serverSends("ItemDescription2", Json::parse(R"({"title": 5, "content": ["x"], "params": 1})"));
    EXPECT_EQ(textOf(w.ItemDescriptionTitle), "Kept");
    EXPECT_EQ(textOf(w.ItemDescriptionDescription), "Kept too");
    EXPECT_FALSE(isShown(w.dopItemDetailsPanel));
    EXPECT_TRUE(logged("\"title\" is not a text"));
    // This event expects an object of languages, so the flat text is refused, and so is the number
    // under "EN". The window opens all the same.
    serverSends("ItemDescription", Json::parse(R"({"title": "flat", "content": {"EN": 3}})"));
    EXPECT_EQ(textOf(w.ItemDescriptionTitle), "Kept");
    EXPECT_TRUE(logged("\"title\" is no object"));
    EXPECT_TRUE(isShown(w.ItemDescriptionWindow));
}

TEST_F(ItemInfoTest, OkAndCloseActOnlyAfterTheGuard) {
    start();
    ItemInfoWindow& w = info();
    // Each button gets a new event, which opens the window again and restarts its guard.
    for (const ObjectHandle* button : {&w.ItemDescriptionOkButton, &w.ItemDescriptionCloseButton}) {
        serverSends("ItemDescription2", Json::parse(R"({"title": "t", "content": "c"})"));
        const int sounds = ctl()->clickSoundCount();
        tap(*button);  // within 0.3 s
        EXPECT_TRUE(isShown(w.ItemDescriptionWindow));
        // The early tap is heard although it closes nothing.
        EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
        // Fifteen frames carry the game past the 0.3 s of the guard.
        frames(15);
        tap(*button);
        EXPECT_FALSE(isShown(w.ItemDescriptionWindow));
    }
}

// The link opener and the store link are put in place before start(), so the game starts with
// both.
TEST_F(ItemInfoTest, ReviewOpensTheStorePageWithAClick) {
    RecordingLinkOpener links;
    h.engine().provide<LinkOpener>(links);
    build.storeLink = "https://site.example/androidLink.php";
    start();
    serverSends("ItemDescription2", Json::parse(R"({"title": "t", "content": "c", "review": 1})"));
    const int sounds = ctl()->clickSoundCount();
    // No frames are waited for after the opening, so the guard of the other two buttons doesn't
    // hold this one back.
    tap(info().reviewButtonObj);
    EXPECT_EQ(links.opened, (std::vector<std::string>{"https://site.example/androidLink.php"}));
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
}

}  // namespace
}  // namespace rot::test
