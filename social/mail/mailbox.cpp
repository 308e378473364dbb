/*
 * Shows parcels and a special offer from the server's "mail" message, and raises a tip when
 * "newMail" comes. The pocket's button just runs the task "openMail"; the window appears when a
 * "mail" message with "open" equal to 1 arrives, and one without it redraws the contents without
 * opening anything. The parcel page lies inside the window and has its own open and back buttons.
 * The collect and buy buttons get their ids while mail() draws. The tip runs on a timer that two
 * hooks of run() share: one counts it down, the other shows or hides.
 */
#include "social/mail/mailbox.h"

#include <algorithm>
#include <optional>

#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "game/views/window_parts.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::social {

using game::byLanguage;
using game::Language;
using game::show;
using game::views::captioned;
using game::views::h;
using game::views::hidden;
using game::views::text;
using ui::Anchor;
using ui::at;

namespace {

namespace palette = game::palette;

// English only: in Russian these keep the texts they are built with.
constexpr game::Caption kCaptions[] = {
    {"mailTitleText", "Mailbox", nullptr},
    {"mailboxButtonOnMailPanelText", "Mailbox", nullptr},
    {"mailNoMailsText", "Mailbox is empty", nullptr},
    {"mailButtonText", "Mailbox", nullptr},
    {"newMailTipText", "New mail!", "Новая почта!"},
    {"MailCloseButtonText", "Close", "Закрыть"},
    {"MailButtonCloseText", "Back", "Назад"},
    {"limitedOffer2BuyText", "Buy", "Купить"},
};

void warn(const std::string& what) {
    log::warningWith([&] { return "[mail] " + what; });
}

// A parcel or the offer's item: "t", "tier", "a" and "p" always sent, "s" and "w" 0 when absent,
// "f" and "b" only as a pair. nullopt (logged) when a value has the wrong type.
std::optional<game::ItemRecord> readParcel(const Json& e, std::string_view where) {
    // Logs and returns the empty optional in one go, so each failed check is a single return.
    const auto wrong = [&](const std::string& what) -> std::optional<game::ItemRecord> {
        warn(std::string(where) + ": " + what + ": " + previewJson(e, 80));
        return std::nullopt;
    };
    if (!e.is_object()) return wrong("not an object");
    const std::optional<std::string> type = getString(e, "t");
    if (!type) return wrong("\"t\" is not a text");
    game::ItemRecord r = game::ItemRecord::only(*type, -1);
    // Member pointers let one loop read these numbers; a further one needs a single line in the
    // table, with the flag saying whether its absence spoils the parcel.
    struct Field {
        const char* key;
        int game::ItemRecord::*field;
        bool always;
    };
    const Field fields[] = {{"tier", &game::ItemRecord::tier, true},
                            {"a", &game::ItemRecord::a, true},
                            {"p", &game::ItemRecord::p, true},
                            {"s", &game::ItemRecord::s, false},
                            {"w", &game::ItemRecord::w, false}};
    for (const Field& f : fields) {
        // A parcel with "t", "tier", "a" and "p" but no "s" or "w" is accepted; without "p" it
        // fails, and the log names that key. A key that is present with a wrong type fails the
        // parcel even when the key is optional.
        if (!has(e, f.key)) {
            if (f.always) return wrong(std::string("no \"") + f.key + "\"");
            continue;
        }
        const std::optional<int32_t> v = getInt(e, f.key);
        if (!v) return wrong(std::string("\"") + f.key + "\" is not a number");
        r.*f.field = *v;
    }
    // With just one of the pair present neither is read, and the parcel is still accepted.
    if (has(e, "f") && has(e, "b")) {
        const std::optional<int32_t> f = getInt(e, "f"), b = getInt(e, "b");
        if (!f || !b) return wrong("\"f\" or \"b\" is not a number");
        r.f = *f;
        r.b = *b;
    }
    return r;
}

// Draws a record into a display-only slot.
void drawSlot(game::TestSocketIO& c, const ObjectHandle& slotObject, game::ItemRecord r) {
    // The record came by value, so overwriting its slot number leaves the caller's copy untouched.
    r.slot = -1;
    game::showItemOnly(c, slotObject.get(), r);
}

}  // namespace

// The mail button and the inventory are not made here but looked up by name, so the views that
// hold them must be built before this runs; otherwise their handles stay empty. Labels whose
// caption has no Russian get their Russian text here.
void Mailbox::buildViews(GameObject& panels) {
    // The pocket's mail button asks for the window; the inventory closes when it opens.
    if (GameObject* button = panels.findDeep("MailButton")) {
        MailButton = h(*button);
        ui::label(*button, "mailButtonText", "Почта", 16, ui::Align::Center,
                  at(Anchor::Bottom, {0, -22}, {110, 24}));
    }
    if (GameObject* inventory = panels.findDeep("InventoryPanel")) InventoryPanel = h(*inventory);

    GameObject& tip = hidden(ui::panel(
        panels, "newMailTip", at(Anchor::TopRight, {-190, -84}, {260, 54}), palette::kGold));
    newMailTip = h(tip);
    ui::label(tip, "newMailTipText", "", 26, ui::Align::Center);

    GameObject& win = hidden(
        ui::panel(panels, "MailPanel", at(Anchor::Center, {0, 0}, {1100, 760}), palette::kWindow));
    MailPanel = h(win);
    mailTitleText = text(win, "mailTitleText", "Почта", 44, ui::Align::Center,
                         at(Anchor::Top, {0, -24}, {800, 64}));
    MailCloseButton = captioned(win, "MailCloseButton", "MailCloseButtonText",
                                at(Anchor::TopRight, {-20, -20}, {180, 64}), palette::kRefuse);
    ObjectHandle openCaption;
    MailButtonOpen =
        captioned(win, "MailButtonOpen", "mailboxButtonOnMailPanelText",
                  at(Anchor::Left, {60, 160}, {360, 110}), palette::kGold, &openCaption, 28);
    // The caption table has no Russian for this label, so the text has to be put in here;
    // captioned() hands back the label's handle through its argument for that.
    game::setText(openCaption, "Почта");

    // The special offer, on the window's right.
    GameObject& offer =
        hidden(ui::panel(win, "limitedOffer2Obj", at(Anchor::Right, {-40, -20}, {520, 520}),
                         Color::rgba8(40, 46, 54)));
    limitedOffer2Obj = h(offer);
    limitedOffer2Title = text(offer, "limitedOffer2Title", "", 36, ui::Align::Center,
                              at(Anchor::Top, {0, -20}, {480, 54}));
    GameObject& itemHolder =
        ui::panel(offer, "limitedOffer2ItemHolder", at(Anchor::Top, {0, -100}, {180, 180}));
    if (game::ItemSlot* slot = game::makeItemSlot(itemHolder, "limitedOffer2Item", ui::fill()))
        limitedOffer2Item = h(*slot);
    GameObject& timer = ui::label(offer, "limitedOffer2Timer", "", 32, ui::Align::Center,
                                  at(Anchor::Top, {0, -300}, {300, 50}))
                            .gameObject();
    timer.add<game::timeToText>();
    limitedOffer2Timer = h(timer);
    GameObject& buy = ui::imageButton(offer, "limitedOffer2Buy", "",
                                      at(Anchor::Bottom, {0, 30}, {320, 90}), palette::kAccept)
                          .gameObject();
    buy.add<game::buttonWithID>();
    limitedOffer2Buy = h(buy);
    // The coin lies over the button's left side; with raycastTarget off it does not catch the
    // press meant for the button.
    ui::image(buy, "limitedOffer2Coin", "coin", at(Anchor::Left, {16, 0}, {50, 50})).raycastTarget =
        false;
    limitedOffer2Price = text(buy, "limitedOffer2Price", "", 32, ui::Align::Center,
                              at(Anchor::Center, {30, 0}, {220, 80}));

    // The parcels page, over the window.
    GameObject& page = hidden(ui::panel(win, "MailBoxPanel", ui::fill(), palette::kWindow));
    MailBoxPanel = h(page);
    MailButtonClose = captioned(page, "MailButtonClose", "MailButtonCloseText",
                                at(Anchor::TopRight, {-20, -20}, {180, 64}), palette::kGold);
    GameObject& content =
        ui::panel(page, "mailboxContent", at(Anchor::Top, {0, -100}, {1020, 420}));
    // Nine cells fit on one line: 9 x 100 and 8 gaps of 12 make 996 of the 1020 units, while a
    // tenth would need 1108. The cell size equals that of the row panels drawRows() makes, so
    // change both together.
    ui::GridLayoutGroup& grid = content.add<ui::GridLayoutGroup>();
    grid.cellSize = {100, 136};
    grid.spacing = {12, 12};
    mailboxContent = h(content);
    // Lies within the grid's area, which is free when this shows, since mail() shows it for an
    // empty list.
    GameObject& noMail =
        hidden(ui::panel(page, "MailNoMail", at(Anchor::Top, {0, -200}, {800, 60})));
    MailNoMail = h(noMail);
    ui::label(noMail, "mailNoMailsText", "Почтовый ящик пуст", 32, ui::Align::Center);
    Mail9MoreInfoText = text(page, "Mail9MoreInfoText", "", 26, ui::Align::TopLeft,
                             at(Anchor::Bottom, {0, 30}, {1020, 130}));
    tutorialCollectMail = h(hidden(ui::image(page, "tutorialCollectMail", "tutorialPointerLeft",
                                             at(Anchor::TopLeft, {60, -250}, {70, 70}))
                                       .gameObject()));
}

std::span<const game::Caption> Mailbox::captions() const {
    return kCaptions;
}

void Mailbox::bindEvents(game::EventBinder& b) {
    b.bind("mail", [this](const Json* d) { mail(d); });
    b.bind("newMail", [this](const Json* d) { newMailAlert(d); });
}

void Mailbox::run(game::Hook hook, float dt) {
    game::TestSocketIO& c = controller();
    switch (hook) {
        case game::Hook::Bindings:
            // Over the HUD's panels that later modules build.
            if (GameObject* w = MailPanel.get()) w->setAsLastSibling();
            game::onClick(MailButton, c.withClickSound([this] { openMail(); }));
            // Hides the window alone and sends nothing; the parcel page inside keeps its own shown
            // or hidden state.
            game::onClick(MailCloseButton, c.withClickSound([this] { show(MailPanel, false); }));
            game::onClick(MailButtonOpen, c.withClickSound([this] { show(MailBoxPanel, true); }));
            game::onClick(MailButtonClose, c.withClickSound([this] { show(MailBoxPanel, false); }));
            break;
        case game::Hook::Countdowns:
            // Runs on below zero when no mail comes; the tip's hook looks only at whether the
            // timer is above zero.
            newMailTipTimer -= dt;
            break;
        case game::Hook::NewMailTip:
            // Acts on a change only, so the tip's object is not touched on each pass. With 0.01
            // left and a dt of 0.02 the timer falls to -0.01, the test differs from the stored
            // true, and the tip is hidden once.
            if ((newMailTipTimer > 0) != newMailTipBool) {
                newMailTipBool = newMailTipTimer > 0;
                show(newMailTip, newMailTipBool);
            }
            break;
        default:
            break;
    }
}

void Mailbox::openMail() {
    controller().callTask("openMail");
}

void Mailbox::newMailAlert(const Json* data) {
    // Set, not added, so a second alert restarts the time instead of lengthening it. The payload's
    // contents are not read; it just has to be present.
    if (data) newMailTipTimer = kNewMailTipSeconds;
}

std::string Mailbox::collectCaption() const {
    // Read afresh for each redraw, so a change of language reaches the collect buttons with the
    // next parcel list. Any value but "EN" gives the Russian word.
    return controller().language.currentLang == "EN" ? "Collect" : "Забрать";
}

// A part that is missing or does not read leaves its piece of the window as drawn, with one
// exception: without "lo" the offer is hidden. A missing parcel list is logged, but the offer and
// the total are still updated.
void Mailbox::mail(const Json* data) {
    if (!data) return;
    if (!data->is_object()) return warn("\"mail\" is not an object: " + previewJson(*data, 80));
    const Json& d = *data;
    game::TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    // getInt gives an optional, and an absent or unreadable "open" does not equal 1, so the window
    // then stays as it is.
    if (getInt(d, "open") == 1) {
        show(MailPanel, true);
        show(InventoryPanel, false);
        newMailTipTimer = 0;  // the tip goes at the next task tick
    }
    if (has(d, "lo"))
        drawOffer(d["lo"]);
    else
        show(limitedOffer2Obj, false);

    const Json* list = getArray(d, "mail");
    if (!list) warn("\"mail\" carries no parcel list; the rows stay as drawn");
    // The old rows go before drawRows() adds new ones; a message without a list must skip both
    // steps, or the page would be emptied.
    if (list) {
        show(MailNoMail, list->empty());
        // The pointer is for low ranks with something to collect: rank 5 sees it, rank 6 does not.
        show(tutorialCollectMail, !list->empty() && c.ownAvatar()._rank < 6);
        if (GameObject* content = mailboxContent.get()) c.engine().destroyChildren(*content);
    }
    if (has(d, "mC")) {
        if (const std::optional<int64_t> total = getId(d, "mC")) {
            const std::string n = std::to_string(*total);
            game::setText(Mail9MoreInfoText,
                          l == Language::English
                              ? "Total parcels: " + n +
                                    "\nThe first 9 parcels are displayed above. To collect other "
                                    "parcels, you have to collect these parcels first."
                              : "Всего посылок: " + n +
                                    "\nОтображаются только первые 9 посылок. Чтобы собрать "
                                    "остальные посылки, нужно собрать текущие.");
        } else {
            warn("\"mC\" is not a whole number: " + previewJson(d["mC"], 40));
        }
    }
    if (list) drawRows(*list);
}

// The item, the time, the id and the price are read independently: a bad one is logged and keeps
// what was drawn before, and the rest still go in.
void Mailbox::drawOffer(const Json& lo) {
    game::TestSocketIO& c = controller();
    if (!lo.is_object()) return warn("\"lo\" is not an object; the offer stays as drawn");
    show(limitedOffer2Obj, true);
    game::setText(limitedOffer2Title,
                  byLanguage(c.currentLanguage(), "Special offer!", "Особое предложение"));
    if (const Json* item = getObject(lo, "i")) {
        if (std::optional<game::ItemRecord> r = readParcel(*item, "the offer's item"))
            drawSlot(c, limitedOffer2Item, *r);
    } else {
        warn("the offer has no item");
    }
    if (const std::optional<int32_t> t = getInt(lo, "t")) {
        if (GameObject* o = limitedOffer2Timer.get())
            if (auto* timer = o->get<game::timeToText>())
                timer->setSecondsLeft(*t, false, false, false, "");
    } else {
        warn("the offer's \"t\" is not a number");
    }
    // The component was added in buildViews; here it only gets the id of the offer together with
    // the action "loBuy".
    if (const std::optional<int64_t> id = getId(lo, "id")) {
        if (GameObject* o = limitedOffer2Buy.get())
            if (auto* row = o->get<game::buttonWithID>()) row->setID(c, *id, "loBuy", "", "", "");
    } else {
        warn("the offer's \"id\" is not an id");
    }
    if (const std::optional<int64_t> g = getId(lo, "g"))
        game::setText(limitedOffer2Price, std::to_string(*g));
    else
        warn("the offer's \"g\" is not a number");
}

void Mailbox::drawRows(const Json& list) {
    game::TestSocketIO& c = controller();
    GameObject* content = mailboxContent.get();
    if (!content) return;
    const std::string caption = collectCaption();
    const size_t n = std::min<size_t>(list.size(), kMailRows);
    for (size_t i = 0; i < n; ++i) {
        GameObject& row =
            ui::panel(*content, "mailboxPrefab", at(Anchor::TopLeft, {0, 0}, {100, 136}));
        // A slot of 100 at the top and a button of 32 at the bottom leave 4 of the row's 136
        // between them.
        GameObject& holder = ui::panel(row, "slot", at(Anchor::Top, {0, 0}, {100, 100}));
        game::ItemSlot* slot = game::makeItemSlot(holder, "item_slot", ui::fill());
        ui::Button& collect = ui::imageButton(
            row, "collect", "", at(Anchor::Bottom, {0, 0}, {100, 32}), palette::kAccept);
        ui::label(collect.gameObject(), "caption", caption, 18, ui::Align::Center);
        // The id is the parcel's index in the list just received, counted from 0, so the third row
        // carries 2. It has a meaning only for that list, and each new list rebuilds the rows with
        // fresh ids.
        collect.gameObject().add<game::buttonWithID>().setID(c, static_cast<int64_t>(i),
                                                             "mailCollect", "", "", "");
        // The button is set up before this check, so a row whose slot could not be made still has
        // its collect button.
        if (!slot) continue;
        // A parcel that does not read still gets its row, drawn empty, so the indices stay.
        std::optional<game::ItemRecord> r = readParcel(list[i], "parcel " + std::to_string(i));
        if (!r) r = game::ItemRecord::only("empty", -1);
        drawSlot(c, h(*slot), *r);
    }
}

}  // namespace rot::social
