// The mailbox: the rows of the first nine parcels and their indices, the total, the special offer,
// the tutorial pointer by rank, the new-mail tip's 20 s, the buttons, and bad payloads.
#include "social/mail/mailbox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "game/widgets.h"
#include "tests/support/window_test.h"

namespace rot::test {
namespace {

using game::isShown;
using game::show;
using game::textOf;

// The four keys are those of one item: "t" is its type, "tier" its tier and "a" its amount.
// Leaving out "a" gives a single piece.
Json parcel(const std::string& type, int a = 1) {
    return Json{{"t", type}, {"tier", 2}, {"a", a}, {"p", 100}};
}
// The third parcel, if there is one, is "empty" and the others are wood, with amounts of 1, 2 and
// so on. An empty parcel inside the list shows that it keeps its row and its place.
Json parcels(int n) {
    Json list = Json::array();
    for (int k = 0; k < n; ++k) list.push_back(parcel(k == 2 ? "empty" : "wood", k + 1));
    return list;
}

class MailboxTest : public WindowTest {
  protected:
    // The language is set after the base set-up and before a test calls start(), as the expected
    // texts are English. A test that needs Russian sets it again before its own start().
    void SetUp() override {
        WindowTest::SetUp();
        settings.setString("lang", "EN");
    }
    social::Mailbox& box() { return module<social::Mailbox>(); }
    // The children come back in order, so an index here is also the parcel's place. If the content
    // object is gone, the list is empty.
    std::vector<GameObject*> rows() {
        std::vector<GameObject*> out;
        GameObject* content = box().mailboxContent.get();
        for (size_t k = 0; content && k < content->childCount(); ++k)
            out.push_back(content->child(k));
        return out;
    }
    static game::ItemSlot* slotOf(GameObject* row) {
        return game::itemSlotOf(row->child(0)->child(0)->handle());
    }
    static game::buttonWithID* collectOf(GameObject* row) {
        return row->child(1)->get<game::buttonWithID>();
    }
};

TEST_F(MailboxTest, TwelveParcelsDrawNineRowsCollectedByTheirPlace) {
    start();
    auto& b = box();
    // The inventory is shown first so that the test can see the mail window close it.
    show(b.InventoryPanel, true);
    serverSends("mail", Json{{"open", 1}, {"mail", parcels(12)}, {"mC", 12}});
    EXPECT_TRUE(isShown(b.MailPanel));
    EXPECT_FALSE(isShown(b.InventoryPanel));
    EXPECT_FALSE(isShown(b.MailNoMail));
    // rfind from position 0 that returns 0 means "starts with", so the rest of the text is left
    // open.
    EXPECT_EQ(textOf(b.Mail9MoreInfoText).rfind("Total parcels: 12\nThe first 9 parcels", 0), 0u);
    const std::vector<GameObject*> r = rows();
    ASSERT_EQ(r.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        game::ItemSlot* slot = slotOf(r[i]);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->getType(), i == 2 ? "empty" : "wood");
        EXPECT_EQ(slot->getSlotID(), -1);
        EXPECT_FALSE(slot->dragAndDropEnabled());
        // The ID is the row's index from 0, and the button sends it as "s". It must match the
        // parcel's place in the server's list, or another parcel would be collected.
        EXPECT_EQ(collectOf(r[i])->ID, i);
        EXPECT_EQ(collectOf(r[i])->taskName, "mailCollect");
        EXPECT_EQ(textOf(r[i]->child(1)->child(0)->handle()), "Collect");
    }
    // Collect is sent whatever the connection state, with the row's place; the empty one too.
    show(b.MailBoxPanel, true);
    frames(1);  // the rows' buttons start once shown
    game::click(r[2]->child(1)->handle());
    game::click(r[8]->child(1)->handle());
    EXPECT_EQ(sent("getMailItem"), (std::vector<std::string>{R"({"s":2})", R"({"s":8})"}));

    // An empty list: the empty text, no pointer, no rows; without "mC" the total stays.
    show(b.tutorialCollectMail, true);
    serverSends("mail", Json{{"open", 1}, {"mail", Json::array()}});
    frames(1);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(isShown(b.MailNoMail));
    EXPECT_FALSE(isShown(b.tutorialCollectMail));
    EXPECT_EQ(textOf(b.Mail9MoreInfoText).rfind("Total parcels: 12", 0), 0u);
}

TEST_F(MailboxTest, ThePointerShowsBelowRankSixAndTheTextsFollowTheLanguage) {
    settings.setString("lang", "RU");
    start();
    auto& b = box();
    game::OwnAvatarView& own = standInOwnAvatar();
    // The rank is read when the mail arrives, so the same payload gives two results: the pointer
    // shows at 5 and is gone at 6.
    for (const auto& [rank, shown] : {std::pair{5, true}, std::pair{6, false}}) {
        own._rank = rank;
        serverSends("mail", Json{{"mail", parcels(1)}, {"mC", 1}});
        EXPECT_EQ(isShown(b.tutorialCollectMail), shown) << rank;
    }
    EXPECT_EQ(textOf(b.Mail9MoreInfoText).rfind("Всего посылок: 1\nОтображаются", 0), 0u);
    EXPECT_EQ(textOf(rows()[0]->child(1)->child(0)->handle()), "Забрать");
    EXPECT_EQ(textOf(b.mailTitleText), "Почта");
    EXPECT_FALSE(isShown(b.MailPanel));  // no "open"
}

TEST_F(MailboxTest, TheSpecialOfferIsDrawnBoughtWhileConnectedAndHiddenWhenAbsent) {
    start();
    auto& b = box();
    // The id is larger than 32 bits can hold and must come back digit for digit when the offer is
    // bought. The price 250.9 is cut to 250, and 3700 s is 1 h 1 min 40 s.
    const Json lo{{"i", Json{{"t", "medkit"}, {"tier", 0}, {"a", 3}, {"p", 0}}},
                  {"t", 3700},
                  {"id", 9000000001LL},
                  {"g", 250.9}};
    serverSends("mail", Json{{"open", 1}, {"mail", Json::array()}, {"lo", lo}});
    EXPECT_TRUE(isShown(b.limitedOffer2Obj));
    EXPECT_EQ(textOf(b.limitedOffer2Title), "Special offer!");
    EXPECT_EQ(game::itemSlotOf(b.limitedOffer2Item)->getType(), "medkit");
    EXPECT_EQ(game::itemSlotOf(b.limitedOffer2Item)->getSlotID(), -1);
    EXPECT_EQ(textOf(b.limitedOffer2Timer).rfind("01:01:", 0), 0u);  // counting from 3700 s
    EXPECT_EQ(textOf(b.limitedOffer2Price), "250");
    const int sounds = ctl()->clickSoundCount();
    // Without a connection the click sends nothing but still plays its sound, which is why two
    // sounds are expected for one request.
    game::click(b.limitedOffer2Buy);
    EXPECT_TRUE(sent("loBuy").empty());
    welcome();
    game::click(b.limitedOffer2Buy);
    EXPECT_EQ(sent("loBuy"), std::vector<std::string>{R"({"id":9000000001})"});
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 2);

    // A "lo" in the HUD event does not keep the offer on screen: the next mail without its own
    // "lo" hides it.
    serverSends("HUD", Json{{"lo", 1}});
    serverSends("mail", Json{{"mail", Json::array()}});
    EXPECT_FALSE(isShown(b.limitedOffer2Obj));
}

TEST_F(MailboxTest, TheNewMailTipLastsTwentySecondsFromTheLatestAndEndsWhenTheWindowOpens) {
    start();
    welcome();
    auto& b = box();
    // An event without data does not raise the tip, while an empty object is enough to do so.
    serverSendsNoData("newMail");
    frames(5);
    EXPECT_FALSE(isShown(b.newMailTip));
    serverSends("newMail", Json::object());
    frames(5);
    EXPECT_TRUE(isShown(b.newMailTip));
    // At 50 frames a second, 750 frames are 15 s. The second event starts the 20 s again: the
    // first tip would have ended 5 s later, yet this one is still there after 975 frames. Another
    // 40 bring it to 20.3 s.
    frames(750);  // 15 s
    serverSends("newMail", Json{{"n", 1}});
    frames(975);  // 19.5 s after the second
    EXPECT_TRUE(isShown(b.newMailTip));
    frames(40);
    EXPECT_FALSE(isShown(b.newMailTip));

    serverSends("newMail", Json::object());
    frames(5);
    ASSERT_TRUE(isShown(b.newMailTip));
    // The tip has most of its time left here, so it is the opening of the window that ends it.
    serverSends("mail", Json{{"open", 1}, {"mail", Json::array()}});
    frames(5);
    EXPECT_FALSE(isShown(b.newMailTip));
}

TEST_F(MailboxTest, TheButtonsAskForTheWindowAndOpenAndCloseItsPages) {
    start();
    auto& b = box();
    const int sounds = ctl()->clickSoundCount();
    tap(b.MailButton);
    EXPECT_TRUE(sent("t").empty());
    welcome();
    tap(b.MailButton);
    EXPECT_EQ(sent("t"), std::vector<std::string>{R"({"t":"openMail"})"});
    // No answer from the server comes in this test, so the window is shown by hand.
    show(b.MailPanel, true);
    frames(1);
    EXPECT_EQ(textOf(b.mailTitleText), "Mailbox");
    tap(b.MailButtonOpen);
    EXPECT_TRUE(isShown(b.MailBoxPanel));
    tap(b.MailButtonClose);
    EXPECT_FALSE(isShown(b.MailBoxPanel));
    tap(b.MailCloseButton);
    EXPECT_FALSE(isShown(b.MailPanel));
    // Five taps, five sounds: the tap made before the welcome counts although it sent nothing.
    EXPECT_EQ(ctl()->clickSoundCount(), sounds + 5);
}

TEST_F(MailboxTest, BadValuesAreLoggedAndLeaveTheirElementsAsDrawn) {
    start();
    auto& b = box();
    // A good mail comes first and gives the rows and the total that the bad payloads must leave
    // alone.
    serverSends("mail", Json{{"mail", parcels(3)}, {"mC", 3}});
    ASSERT_EQ(rows().size(), 3u);
    const std::string total = textOf(b.Mail9MoreInfoText);
    // Each payload spoils a different part: the list, the total, the whole event or the offer.
    // 1e300 has no fraction but does not fit an integer, so it is refused like a text.
    struct Case {
        Json event;
        const char* line;
    } cases[] = {
        {Json{{"mail", "x"}, {"mC", "many"}}, "carries no parcel list"},
        {Json{{"mC", 1e300}}, "\"mC\" is not a whole number"},
        {Json::array({1}), "\"mail\" is not an object"},
        {Json{{"lo", 5}}, "\"lo\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.dump());
        serverSends("mail", c.event);
        frames(1);
        EXPECT_TRUE(logged(c.line));
        EXPECT_EQ(rows().size(), 3u);
        EXPECT_EQ(textOf(b.Mail9MoreInfoText), total);
    }
    // A parcel that does not read keeps its row, drawn empty, so the later places stay.
    Json list = parcels(3);
    // A number as the type and a text as the tier make the first two parcels unreadable. Dropping
    // their rows would shift the later ones, and their buttons would then send the wrong place.
    list[0] = Json{{"t", 7}, {"tier", 0}, {"a", 1}, {"p", 0}};
    list[1] = Json{{"t", "wood"}, {"tier", "x"}, {"a", 1}, {"p", 0}};
    serverSends("mail", Json{{"mail", list}});
    const std::vector<GameObject*> r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(slotOf(r[0])->getType(), "empty");
    EXPECT_EQ(slotOf(r[1])->getType(), "empty");
    EXPECT_EQ(slotOf(r[2])->getType(), "empty");  // parcels(3)'s third is "empty"
    EXPECT_EQ(collectOf(r[1])->ID, 1);
    EXPECT_TRUE(logged("\"t\" is not a text"));
    EXPECT_TRUE(logged("\"tier\" is not a number"));
}

}  // namespace
}  // namespace rot::test
