/*
 * Builds a hidden window and fills it from each "wish" event. buildViews makes the parts and keeps
 * handles to them, run wires the open button to the "wishes" task, and bindEvents routes the event
 * to wishJson, which shows the window, draws the two items and sets the timer. A click on the open
 * button therefore shows nothing by itself: the window appears when the event arrives.
 */
#include "activities/tips/wishes_window.h"

#include "activities/tips/tips_item.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/window_parts.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace rot::activities {

using game::views::h;
using game::views::hidden;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {
// The first string of each entry is also the name buildViews gives to a text, so rename both
// together.
constexpr game::Caption kCaptions[] = {
    {"wishesTitle", "New wish in:", "Новое желание:"},
    {"wishesDescription", "Everyone has a wish. Fulfil this character's wish for a reward.",
     "У всех есть свои желания. Исполните желание этого персонажа, чтобы получить награду."},
    {"wishesFulfillText", "Fulfill", "Исполнить желание"},
    {"wishesCloseText", "Close", "Закрыть"},
};
}  // namespace

void WishesWindow::buildViews(GameObject& panels) {
    // The open button sits on the wishes part of the character interaction panel.
    if (GameObject* part = panels.findDeep("interactWishesObj"))
        wishesOpen = h(ui::imageButton(*part, "wishesOpen", "", ui::fill(), palette::kClear));
    else
        log::warning("[wishes] no \"interactWishesObj\" to open the window from");

    GameObject& win = hidden(
        ui::panel(panels, "wishesPanel", at(Anchor::Center, {0, 0}, {900, 620}), palette::kWindow));
    wishesPanel = h(win);
    wishesTitle = game::views::text(win, "wishesTitle", "", 36, ui::Align::Right,
                                    at(Anchor::Top, {-120, -30}, {500, 56}));
    GameObject& time = ui::label(win, "wishesTime", "", 36, ui::Align::Left,
                                 at(Anchor::Top, {290, -30}, {260, 56}))
                           .gameObject();
    time.add<game::timeToText>();
    wishesTime = h(time);
    // Slot 1 gets the x offset -120 and slot 2 gets 120. If a slot cannot be made, its handle
    // stays unset.
    for (int n : {1, 2}) {
        GameObject& holder =
            ui::panel(win, "wishesSlot" + std::to_string(n) + "Holder",
                      at(Anchor::Top, {n == 1 ? -120.0f : 120.0f, -120}, {180, 180}));
        if (game::ItemSlot* slot =
                game::makeItemSlot(holder, "wishesSlot" + std::to_string(n), ui::fill()))
            (n == 1 ? wishesSlot1 : wishesSlot2) = h(*slot);
    }
    wishesDescription = game::views::text(win, "wishesDescription", "", 28, ui::Align::Center,
                                          at(Anchor::Top, {0, -330}, {820, 110}));
    wishesFulfill = game::views::captioned(win, "wishesFulfill", "wishesFulfillText",
                                           at(Anchor::Bottom, {-170, 30}, {320, 90}),
                                           palette::kAccept, &wishesFulfillText);
    wishesCloseButton =
        game::views::captioned(win, "wishesCloseButton", "wishesCloseText",
                               at(Anchor::Bottom, {170, 30}, {260, 90}), palette::kRefuse);
}

std::span<const game::Caption> WishesWindow::captions() const {
    return kCaptions;
}

void WishesWindow::bindEvents(game::EventBinder& b) {
    b.bind("wish", [this](const Json* d) { wishJson(d); });
}

void WishesWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // The capture refers to the controller itself, not to the local reference, so the handler
    // stays usable after run returns, for as long as the controller lives.
    game::onClick(wishesOpen, c.withClickSound([&c] { c.callTask("wishes"); }));
}

void WishesWindow::wishJson(const Json* data) {
    // An event without data changes nothing and does not open the window.
    if (!data) return;
    const Json& d = *data;
    game::TestSocketIO& c = controller();
    game::show(wishesPanel, true);
    // Every "wish" event comes through here, so the flag keeps later ones from binding the two
    // buttons again.
    if (!wishesFulfillButtonInit) {
        game::onClick(wishesCloseButton,
                      c.withClickSound([this] { game::show(wishesPanel, false); }));
        game::onClick(wishesFulfill, c.withClickSound([&c] { c.callTask("fulfill"); }));
        wishesFulfillButtonInit = true;
    }
    tips::drawTypeAndAmount(c, wishesSlot1, getObject(d, "i1"), "the wish's \"i1\"");
    tips::drawTypeAndAmount(c, wishesSlot2, getObject(d, "i2"), "the wish's \"i2\"");
    // Without a readable "t" the timer keeps its earlier state; the items are already drawn by
    // then.
    if (const std::optional<int32_t> t = getInt(d, "t")) {
        if (GameObject* o = wishesTime.get())
            if (auto* timer = o->get<game::timeToText>())
                timer->setSecondsLeft(*t, false, true, true, "plenty");
    } else {
        log::warningWith([&] { return "[wishes] \"t\" is not a number: " + previewJson(d, 80); });
    }
    // Only a "c" of 1 turns the button off. When "c" is missing or not a number, getInt gives
    // nullopt, which differs from 1, so the button stays usable.
    game::setInteractable(wishesFulfill, getInt(d, "c") != 1);
}

}  // namespace rot::activities
