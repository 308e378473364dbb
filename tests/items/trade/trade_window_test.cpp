// Player trade: the invitation's texts in both languages, the notification and confirmation
// buttons, the trade panel's tasks by the ready flags, and what a trade that ended leaves.
#include "items/trade_window.h"

#include <gtest/gtest.h>

#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "tests/items/inventory_fixture.h"

namespace rot::test {
namespace {

using game::isShown;
using game::textOf;

// Both helpers play the server's side. An invitation is an event of its own, while a running trade
// is part of the inventory state.
class TradeWindowTest : public InventoryTest {
  protected:
    items::TradeWindow& trade() { return module<items::TradeWindow>(); }
    void invite(const char* nickname) {
        serverSends("tradeInvitation", Json{{"nickname", nickname}});
    }
    // An open inventory in a trade with the two ready flags.
    void drawTrade(int at, int l1, int l2) {
        // Begins with the fixture's whole state and adds the trade keys to it, since draw takes a
        // full state. An "at" of 1 gives the active trade panel, and the test of an ended trade
        // sends 2.
        Json d = state();
        d["at"] = at;
        d["l1"] = l1;
        d["l2"] = l2;
        d["tn"] = "Bob";
        d["tr"] = 7;
        draw(d);
    }
};

TEST_F(TradeWindowTest, TheInvitationNamesTheLatestInviterInEitherLanguage) {
    struct Want {
        const char *lang, *title, *body, *accept, *decline, *note;
    };
    const Want wants[] = {
        {"EN", "Trade Offer",
         "Player \"Ann\" offers you to trade.\n\nWarning! Be careful when trading with other "
         "players.\n\nMake sure the player isn't trying to deceive you.",
         "Accept", "Decline", "Trade"},
        // Russian keeps the window's own title and captions.
        {"RU", "Предложение обмена",
         "Игрок с ником \"Ann\" предлагает вам обмен.\n\nВнимание! Будьте внимательны при обменах "
         "с другими игроками.\n\nУбедитесь, что игрок не пытается вас обмануть.",
         "Принять", "Отклонить", "Обмен"},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.lang);
        startIn(w.lang);
        auto& t = trade();
        EXPECT_FALSE(isShown(t.newTradeNotification));
        // Two invitations in a row with the first left unanswered: the second takes its place, and
        // the body below must name Ann, not Zed.
        invite("Zed");
        invite("Ann");
        EXPECT_TRUE(isShown(t.newTradeNotification));
        // The window opens only from the notification.
        EXPECT_FALSE(isShown(t.TradeConfirmWindow));
        // The texts are read while the window is still hidden, so they must be filled in when the
        // invitation arrives and not when the window opens.
        EXPECT_EQ(textOf(t.TradeConfirmWindowTitleText), w.title);
        EXPECT_EQ(textOf(t.TradeConfirmWindowBodyText), w.body);
        EXPECT_EQ(textOf(t.TradeConfirmWindowAcceptText), w.accept);
        EXPECT_EQ(textOf(t.TradeConfirmWindowDeclineText), w.decline);
        EXPECT_EQ(textOf(t.newTradeNotificationTitle), w.note);
        tap(t.newTradeNotificationButton);
        EXPECT_FALSE(isShown(t.newTradeNotification));
        EXPECT_TRUE(isShown(t.TradeConfirmWindow));
        // Opening the window is local. The server hears nothing until Accept is tapped.
        EXPECT_TRUE(tasks().empty());
    }
}

TEST_F(TradeWindowTest, AcceptSendsItsTaskWhileConnectedAndDecliningSendsNothing) {
    struct Case {
        const char* name;
        bool connected;
        std::vector<std::string> tasks;
    };
    const Case cases[] = {
        {"accept", true, {"acceptTradeInvite"}},
        {"accept", false, {}},  // the window closes all the same
        {"decline", true, {}},
        {"background", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.connected ? "" : " not connected"));
        start();
        auto& t = trade();
        invite("Ann");
        tap(t.newTradeNotificationButton);
        // Set only after the window is open, so that the closing tap is the one step that runs
        // without a connection.
        ctl()->connection.isConnected = c.connected;
        // Counted after the notification's own tap. Each way of closing must then add exactly one
        // sound, even when nothing is sent.
        const int sounds = ctl()->clickSoundCount();
        const std::string name = c.name;
        if (name == "background") {
            // The screen's corner, outside the window's box.
            pressAt({10, 10});
            releaseAt({10, 10});
        } else {
            tap(name == "accept" ? t.TradeConfirmWindowAcceptButton
                                 : t.TradeConfirmWindowDeclineButton);
        }
        EXPECT_FALSE(isShown(t.TradeConfirmWindow));
        EXPECT_EQ(tasks(), c.tasks);
        EXPECT_EQ(ctl()->clickSoundCount(), sounds + 1);
    }
}

TEST_F(TradeWindowTest, ThePanelsButtonsFollowTheReadyFlags) {
    struct Case {
        int l1, l2;
        const char* button;  // the one tapped
        std::vector<std::string> tasks;
    };
    // Ready is tapped with l1 at 0 and Not ready with l1 at 1, whereas Complete needs both flags
    // at 1. Cancel is tried with only l2 set.
    const Case cases[] = {
        {0, 0, "ready", {"tradeReady"}},
        {1, 0, "notReady", {"tradeNotReady"}},
        {1, 1, "complete", {"tradeComplete"}},
        // Not both ready: the Complete place takes no tap.
        {1, 0, "complete", {}},
        {0, 1, "cancel", {"tradeCancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.l1) + std::to_string(c.l2));
        start();
        drawTrade(1, c.l1, c.l2);
        auto& i = inv();
        ASSERT_TRUE(isShown(i.InventoryTradeActivePanel));
        const std::string b = c.button;
        // "complete" stands for two objects at one place: the working button when both flags are
        // 1, otherwise its disabled form. Tapping the disabled one is what makes the fourth case
        // meaningful.
        tap(b == "ready"      ? i.InventoryTradeReadyButtonObj
            : b == "notReady" ? i.InventoryTradeNotReadyButtonObj
            : b == "complete" ? (c.l1 == 1 && c.l2 == 1 ? i.InventoryTradeCompleteButtonObj
                                                        : i.InventoryTradeCompleteDisabled)
                              : i.InventoryTradeCancelButton);
        EXPECT_EQ(tasks(), c.tasks);
    }
}

TEST_F(TradeWindowTest, AnEndedTradeKeepsTheOwnOfferUntilDraggedBack) {
    start();
    // Draws the running trade first, so the next draw is a real change from "at" 1 to 2 and not a
    // first draw of an ended trade.
    drawTrade(1, 1, 1);
    Json d = state();
    d["at"] = 2;
    d["trade1"] = item("wood", 5);
    draw(d);
    auto& i = inv();
    EXPECT_EQ(i.InventoryActualPanel, "NotActiveTrade");
    EXPECT_EQ(i.tradeCells[0]->getType(), "wood");
    // Trade cells have slot numbers of their own, apart from the inventory's: the first own cell
    // is 106.
    EXPECT_EQ(i.tradeCells[0]->getSlotID(), 106);
    // Dragging it out is a plain stack of the two slot numbers.
    drag(of(i.tradeCells[0]), of(i.inventoryCells[3]));
    ASSERT_EQ(sent("stack").size(), 1u);
    // The target comes first: inventory index 3 gives s1 = 4, and the trade cell dragged from is
    // s2 = 106.
    EXPECT_EQ(sent("stack")[0], (Json{{"s1", 4}, {"s2", 106}}));
}

TEST_F(TradeWindowTest, AnInvitationWithoutATextNicknameChangesNothing) {
    start();
    auto& t = trade();
    // A nickname of the wrong type, an object without one, and a list that holds a name but is not
    // an object. The call without data follows after the loop.
    for (const Json& bad : {Json{{"nickname", 5}}, Json::object(), Json::array({"Ann"})}) {
        SCOPED_TRACE(bad.dump());
        serverSends("tradeInvitation", bad);
        EXPECT_FALSE(isShown(t.newTradeNotification));
    }
    serverSendsNoData("tradeInvitation");
    EXPECT_FALSE(isShown(t.newTradeNotification));
    // Checked once after all the bad inputs, so it shows that the message was logged but not for
    // which of them.
    EXPECT_TRUE(logged("tradeInvitation without a text \"nickname\""));
    // A good invitation after the bad ones shows that the event is still being handled.
    invite("Ann");
    EXPECT_TRUE(isShown(t.newTradeNotification));
}

}  // namespace
}  // namespace rot::test
