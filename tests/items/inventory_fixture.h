// The game scene with the item windows: records and whole "inventory" states to send, the cells
// by slot number, taps and drags through the real pointer path, and what the server received.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/widgets.h"
#include "items/drag_and_drop.h"
#include "items/inventory_window.h"
#include "items/item_slot_widget.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {

class InventoryTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
    }

    // Boots the scene (classic with the setting "server" 4), says "welcome" and admits the
    // player, so that no loading screen covers the windows.
    void start(bool classic = false) {
        if (classic) settings.setInt("server", 4);
        bootAndStart();
        welcome();
        serverSends("playerAdded", Json{{"unit_id", 1}});
        socket().clearEmits();
    }

    // start() with the setting "lang"; true for English.
    bool startIn(const char* lang, bool classic = false) {
        settings.setString("lang", lang);
        start(classic);
        return std::string(lang) == "EN";
    }

    // Captions set at start-up: each element's text in a scene started in either language.
    struct CaptionWant {
        const char *element, *en, *ru;
    };
    void expectCaptions(std::span<const CaptionWant> wants) {
        for (const char* lang : {"EN", "RU"}) {
            const bool en = startIn(lang);
            for (const CaptionWant& w : wants) {
                SCOPED_TRACE(std::string(lang) + " " + w.element);
                GameObject* o = ctl()->objects().canvas->findDeep(w.element);
                ASSERT_NE(o, nullptr);
                EXPECT_EQ(game::textOf(o->handle()), en ? w.en : w.ru);
            }
        }
    }

    items::InventoryWindow& inv() { return module<items::InventoryWindow>(); }

    static Json item(const std::string& type, int a = 1, int s = 0, int w = 0, int p = 0,
                     int b = 0) {
        return Json{{"t", type}, {"tier", 0}, {"s", s}, {"a", a},
                    {"w", w},    {"p", p},    {"f", 0}, {"b", b}};
    }
    static Json empty() { return item("empty", 0); }

    // A whole normal-mode state, window open, every cell empty.
    static Json state() {
        Json d{{"open", 1}, {"g", 5}, {"at", 0}, {"l1", 0}, {"l2", 0}, {"tn", ""}, {"tr", 0}};
        d["inventory"] = Json::array();
        for (int k = 0; k < items::kBackpackCells; ++k) d["inventory"].push_back(empty());
        d["charSlots"] = Json{{"hands", empty()}, {"head", empty()}, {"chest", empty()},
                              {"boots", empty()}, {"bag", empty()},  {"pocket", empty()}};
        for (int k = 1; k <= 5; ++k) {
            d["trade" + std::to_string(k)] = empty();
            d["atrade" + std::to_string(k)] = empty();
        }
        d["bag"] = Json::array();
        return d;
    }
    // The classic mode's: the pocket is the list of quick slots, no "bag".
    static Json classicState(int cells) {
        Json d = state();
        d["inventory"] = Json::array();
        for (int k = 0; k < cells; ++k) d["inventory"].push_back(empty());
        d["charSlots"]["pocket"] = Json::array({empty(), empty(), empty(), empty()});
        d["charSlots"].erase("bag");
        d.erase("bag");
        return d;
    }

    void draw(const Json& d) { serverSends("inventory", d); }

    static ObjectHandle of(const Handle<items::ItemSlotWidget>& cell) {
        return cell ? cell->gameObject().handle() : ObjectHandle();
    }
    // A cell's button (where a tap lands).
    static ObjectHandle button(const Handle<items::ItemSlotWidget>& cell) {
        return cell ? cell->OpenOptionsButton : ObjectHandle();
    }
    void tapCell(const Handle<items::ItemSlotWidget>& cell) { tap(button(cell)); }

    // A drag from one object's centre to another's by the mouse, one move a frame.
    void drag(const ObjectHandle& from, const ObjectHandle& to, int moves = 4) {
        ASSERT_TRUE(from.get() && to.get());
        h.ui().rebuildLayout();
        const Vec2 a = h.ui().centerOnScreen(*from.get());
        const Vec2 b = h.ui().centerOnScreen(*to.get());
        pressAt(a);
        for (int i = 1; i <= moves; ++i) moveTo(a + (b - a) * (static_cast<float>(i) / moves));
        releaseAt(b);
    }
    void pressAt(Vec2 p) {
        h.input().injectPointerDown(kMousePointerId, p.x, p.y);
        frames(1);
    }
    void moveTo(Vec2 p) {
        h.input().injectPointerMove(kMousePointerId, p.x, p.y);
        frames(1);
    }
    void releaseAt(Vec2 p) {
        h.input().injectPointerUp(kMousePointerId, p.x, p.y);
        frames(1);
    }
    Vec2 centre(const ObjectHandle& o) {
        h.ui().rebuildLayout();
        return h.ui().centerOnScreen(*o.get());
    }
};

}  // namespace rot::test
