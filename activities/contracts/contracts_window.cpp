/*
 * Builds the contracts panel and the full-screen card display, and times when that display may be
 * closed. The contract buttons only send a task; the cards arrive as an "openCards" event, for
 * which openCards() fills the list and gives each card a later start time. The Contracts hook
 * drives step(), which counts openCardsCloseTimer down and then sets openCardsCloseCan, the flag
 * closeCards() insists on. buildViews() must run before the Bindings hook, since bindButtons()
 * uses the handles it stores.
 */
#include "activities/contracts/contracts_window.h"

#include <algorithm>
#include <string>

#include "activities/activity_views.h"
#include "activities/contracts/open_card.h"
#include "activities/window_reads.h"
#include "game/characters/char_table.h"
#include "game/dialogs/shared_dialogs.h"
#include "game/test_socket_io.h"
#include "game/views/view_handles.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

namespace {

using game::Caption;
using game::show;
using game::views::h;
using game::views::hidden;
using ui::Align;
using ui::Anchor;
using ui::at;
using namespace views;

constexpr std::string_view kWhere = "[contracts] openCards";
// openCards() adds these up. Five cards start at 0.5, 1.2, 1.9, 2.6 and 3.3; the sum then stands
// at 4.0, and closing is allowed after 4.5. A single card gives 0.5 and 1.7.
constexpr float kFirstCard = 0.5f;
constexpr float kBetweenCards = 0.7f;
constexpr float kAfterLastCard = 0.5f;

// Each entry holds a label's name, then its English and Russian text. The names repeat those given
// to the labels in buildViews(), so a rename has to be made in both places.
constexpr Caption kCaptions[] = {
    {"menuButtonOpenCharsText", "Contracts", "Контракты"},
    {"openContract1Title", "1 contract", "1 контракт"},
    {"openContract5Title", "5 contracts", "5 контрактов"},
    {"openContractCharsTitle", "Survivors", "Персонажи"},
    {"openContractChancesTitle", "Probabilities", "Вероятности"},
    {"openContractsChances",
     "It's guaranteed to obtain a minimum of 1 rare contract for every 20 contracts.",
     "Гарантируется получение как минимум 1 редкого контракта на каждые 20 контрактов."},
    {"cardsOpenText", "Tap anywhere to close window.",
     "Нажмите в любое место, чтобы закрыть окно."},
};

// Clamps before narrowing to a byte; otherwise 256 would wrap to 0 and a full hint would turn
// invisible.
Color hint(int alpha) {
    return Color::rgba8(255, 255, 255, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

}  // namespace

std::span<const Caption> ContractsWindow::captions() const {
    return kCaptions;
}

void ContractsWindow::buildViews(GameObject& panels) {
    // Has to be done before the first "openCards" event, which instantiates kCardTemplate by name.
    registerCardTemplate(panels.engine());

    GameObject& panel = hidden(windowPanel(panels, "openContractPanel", {1100, 720}));
    openContractPanel = h(panel);
    ui::image(panel, "openContractPicture", "contractScroll",
              at(Anchor::Top, {0, -120}, {300, 300}))
        .raycastTarget = false;
    openContractChars = h(captionButton(panel, "openContractChars", "openContractCharsTitle",
                                        "Персонажи", at(Anchor::TopLeft, {24, -24}, {300, 80})));
    openContractChances =
        h(captionButton(panel, "openContractChances", "openContractChancesTitle", "Вероятности",
                        at(Anchor::TopLeft, {340, -24}, {300, 80})));
    openContract1Button =
        h(captionButton(panel, "openContract1Button", "openContract1Title", "1 контракт",
                        at(Anchor::Bottom, {-250, 40}, {440, 110}), 36, kAccept));
    openContract5Button =
        h(captionButton(panel, "openContract5Button", "openContract5Title", "5 контрактов",
                        at(Anchor::Bottom, {250, 40}, {440, 110}), 36, kAccept));
    // Takes the same strip below the top edge as the contract picture, and stays hidden until its
    // button toggles it.
    GameObject& chances = hidden(
        ui::panel(panel, "openContractChancesList", at(Anchor::Top, {0, -120}, {900, 300}), kArea));
    text(chances, "openContractsChances", 30, ui::fill(24), Align::Center);
    openContractChancesList = h(chances);
    openContractClose = h(closeButton(panel, "openContractClose"));

    // The card screen covers everything; a tap anywhere on it is its close button.
    GameObject& screen = hidden(ui::panel(panels, "cardsOpenObj", ui::fill(), game::palette::kDim));
    cardsOpenObj = h(screen);
    GameObject& list = ui::panel(screen, "cardsOpenList", at(Anchor::Center, {0, 40}, {1500, 420}));
    auto& row = list.add<ui::HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = Align::Center;
    row.childForceExpandHeight = false;
    // The frame is a child of the card list, so two things keep it apart from the cards:
    // ignoreLayout stops the layout group from giving it a slot, and its name kCardsFrame is
    // passed to clearChildren() so that it survives clearing.
    GameObject& frame =
        ui::image(list, kCardsFrame, "", ui::fill(-20), Color::rgba8(148, 111, 24, 90))
            .gameObject();
    frame.get<ui::Image>()->raycastTarget = false;
    frame.add<ui::LayoutElement>().ignoreLayout = true;
    cardsOpenList = h(list);
    ui::Label& tapHint =
        text(screen, "cardsOpenText", 34, at(Anchor::Bottom, {0, 120}, {1200, 60}), Align::Center);
    // Starts fully transparent; step() fades it in once the cards may be closed.
    tapHint.color = hint(0);
    cardsOpenText = h(tapHint);
    cardsOpenClose = h(ui::imageButton(screen, "cardsOpenClose", "", ui::fill(), kClear));

    // openerHolder_ is handed over here and moved into the shared menu panel later, by
    // bindButtons().
    menuButtonOpenChars =
        h(menuOpener(panels, "menuButtonOpenChars", "menuButtonOpenCharsText", "Контракты",
                     game::views::MenuRow::Contracts, openerHolder_));
}

void ContractsWindow::bindEvents(game::EventBinder& b) {
    b.bind("openCards", [this](const Json* d) { openCards(d); });
}

void ContractsWindow::run(game::Hook hook, float dt) {
    if (hook == game::Hook::Bindings) bindButtons();
    if (hook == game::Hook::Contracts) step(dt);
}

void ContractsWindow::bindButtons() {
    game::TestSocketIO& c = controller();
    game::moveInto(openerHolder_, c.dialogs().objects().menuPanel);
    // This panel opens at once without asking the server, unlike the characters window, which
    // waits for its event.
    game::onClick(menuButtonOpenChars, c.withClickSound([this, &c] {
        show(openContractPanel, true);
        c.dialogs().closeMenu();
    }));
    // Nothing is shown on the click itself; the card screen opens when the "openCards" event comes
    // in.
    game::onClick(openContract1Button, c.withClickSound([&c] { c.callTask("openCard1"); }));
    game::onClick(openContract5Button, c.withClickSound([&c] { c.callTask("openCard5"); }));
    game::onClick(openContractChars, c.withClickSound([&c] { c.callTask("chars"); }));
    // The toggle reads the list's current visibility instead of keeping a flag. Closing the panel
    // doesn't reset it, so the list is as the player left it when the panel opens again.
    game::onClick(openContractChances, c.withClickSound([this] {
        show(openContractChancesList, !game::isShown(openContractChancesList));
    }));
    game::onClick(openContractClose, c.withClickSound([this] { show(openContractPanel, false); }));
    game::onClick(cardsOpenClose, c.withClickSound([this] { closeCards(); }));
}

// Can be called while the screen is still open: the old cards are removed, and the wait and the
// hint start over.
void ContractsWindow::openCards(const Json* data) {
    if (!data) return;
    if (!isObjectOrLog(*data, "the event", kWhere)) return;
    show(cardsOpenObj, true);
    clearChildren(cardsOpenList, kCardsFrame);
    float t = kFirstCard;
    GameObject* list = cardsOpenList.get();
    if (const Json* cards = listIn(*data, "l", kWhere); cards && list)
        for (const Json& e : *cards) {
            if (!isObjectOrLog(e, "a card", kWhere)) continue;
            const std::optional<int> id = wholeIn(e, "id", kWhere);
            const std::optional<std::string_view> prefab =
                id ? game::charPrefab(*id) : std::nullopt;
            // An unknown character is logged but not skipped. Its card is still made, with an
            // empty prefab name, so the number of cards matches the usable entries in the event.
            if (!prefab)
                log::warningWith([&] {
                    return std::string(kWhere) + ": a card of no character: " + previewJson(e, 80);
                });
            GameObject* card = list->engine().instantiate(kCardTemplate, list);
            if (openCard* oc = card ? card->get<openCard>() : nullptr)
                oc->setOpen(id.value_or(-1), textIn(e, "n", kWhere), t,
                            std::string(prefab.value_or("")), wholeIn(e, "m", kWhere).value_or(0));
            // Advances even if the card could not be created, so later cards keep their times.
            // Entries that aren't objects were skipped above and take no time.
            t += kBetweenCards;
        }
    // All three closing values are reset together. If the flag stayed set from the last opening, a
    // tap could close the screen before the new cards had been shown. An empty list leaves t at
    // 0.5, so closing is allowed after 1.0.
    openCardsCloseCan = false;
    closeOpenCardsTitleAplha = 0;
    openCardsCloseTimer = t + kAfterLastCard;
    game::setColor(cardsOpenText, hint(0));
}

// Works in two phases: the timer runs out and sets the flag, then from the next call on the hint
// brightens by one alpha unit per call up to kHintAlphaMax. The timer keeps falling below zero
// after that, which changes nothing until openCards() sets it again.
void ContractsWindow::step(float dt) {
    openCardsCloseTimer -= dt;
    if (openCardsCloseCan) {
        if (game::isShown(cardsOpenObj)) {
            closeOpenCardsTitleAplha = std::min(closeOpenCardsTitleAplha + 1, kHintAlphaMax);
            game::setColor(cardsOpenText, hint(closeOpenCardsTitleAplha));
        }
    } else if (openCardsCloseTimer < 0) {
        openCardsCloseCan = true;
    }
}

void ContractsWindow::closeCards() {
    // Taps that come too early are dropped, not remembered, so the player has to tap again once
    // the wait is over.
    if (!openCardsCloseCan) return;
    show(cardsOpenObj, false);
    // Removes the cards but leaves the frame in place for the next opening.
    clearChildren(cardsOpenList, kCardsFrame);
}

}  // namespace rot::activities
