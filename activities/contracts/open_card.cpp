/*
 * Turns one contract card from its back to its face, and builds the template such cards are made
 * from. setOpen arms a card with its delay and contents, and fixedUpdate then counts the delay
 * down and drives the turn through flippingStage: 1 turns the back away, 2 brings the face in, 3
 * is at rest. Both work through handles that registerCardTemplate stores in the component, so a
 * card has to come from that template to show anything.
 */
#include "activities/contracts/open_card.h"

#include "activities/activity_views.h"
#include "game/views/view_handles.h"
#include "game/widgets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

namespace {

constexpr float kTurnPerStep = 5;
constexpr Vec2 kCardSize{250, 370};
constexpr Color kCardBack = Color::rgba8(52, 58, 72, 255);

}  // namespace

// The name and coins are written at once but stay unseen, because their parent charTitleObj is
// hidden until the second half of the turn. The stage and angle are not reset, so the call suits a
// card that has not turned yet.
void openCard::setOpen(int64_t charID, std::string name, float delay, std::string prefab,
                       int coins) {
    timeToOpen = delay;
    charPrefab = std::move(prefab);
    needToOpen = true;
    game::setText(charTitle, std::move(name));
    game::setText(goldenCoinAmount, "+" + std::to_string(coins));
    if (const std::optional<game::Rgba8> c = game::cardColour(charID)) cardColor = *c;
}

void openCard::turnTo(float degrees) {
    if (GameObject* o = cardRect.get()) o->transform().localEuler = {0, degrees, 0};
}

void openCard::fixedUpdate() {
    if (!needToOpen) return;
    timeToOpen -= engine().deltaTime();
    // Strictly below zero: a delay of 0 starts turning at the first step with a positive delta
    // time.
    if (!(timeToOpen < 0)) return;
    if (flippingStage == 1) {
        angleValue += kTurnPerStep;
        turnTo(angleValue);
        if (angleValue >= 90) {
            flippingStage = 2;
            // The card is edge on at 90 degrees and at -90 alike, so the jump is unseen and lets
            // the face come in unmirrored, ending at 0.
            angleValue = -90;
        }
    } else if (flippingStage == 2) {
        angleValue += kTurnPerStep;
        turnTo(angleValue);
        game::show(questionMark, false);
        game::show(charTitleObj, true);
        game::show(charMiniSlot, true);
        game::setColor(frame, game::frameColour(cardColor).color());
        game::setColor(charMiniSlotImage, cardColor.color());
        // Stage 2 runs this block at every step, so the flag keeps it to one model. It is set even
        // without a template name or slot, and neither is tried again.
        if (!modelMade_ && !charPrefab.empty())
            if (GameObject* slot = charMiniSlot.get()) engine().instantiate(charPrefab, slot);
        modelMade_ = true;
        if (angleValue >= 0) flippingStage = 3;
    }
}

void registerCardTemplate(Engine& engine) {
    engine.registerTemplate(kCardTemplate, [](Engine& e) -> GameObject& {
        using game::views::h;
        using game::views::hidden;
        using ui::Align;
        using ui::Anchor;
        using ui::at;
        GameObject& card = e.create(kCardTemplate);
        ui::place(card, at(Anchor::Center, {0, 0}, kCardSize));
        auto& size = card.add<ui::LayoutElement>();
        size.preferredWidth = kCardSize.x;
        size.preferredHeight = kCardSize.y;
        openCard& c = card.add<openCard>();
        c.cardRect = h(card);
        // The frame shows as the border around the card's back.
        GameObject& frame =
            ui::image(card, "frame", "", ui::fill(), Color::rgba8(120, 124, 136)).gameObject();
        frame.get<ui::Image>()->raycastTarget = false;
        c.frame = h(frame);
        ui::image(card, "back", "", ui::fill(6), kCardBack).raycastTarget = false;
        // Fully transparent until the turn gives it the card colour.
        c.charMiniSlotImage =
            h(ui::image(card, "charMiniSlotImage", "", at(Anchor::Top, {0, -20}, {210, 230}),
                        Color{0, 0, 0, 0}));
        c.charMiniSlot =
            h(hidden(ui::panel(card, "charMiniSlot", at(Anchor::Top, {0, -25}, {200, 220}))));
        c.questionMark = h(ui::image(card, "questionMark", "cardQuestion",
                                     at(Anchor::Center, {0, 0}, {150, 150})));
        GameObject& title =
            hidden(ui::panel(card, "charTitleObj", at(Anchor::Bottom, {0, 14}, {230, 110})));
        c.charTitleObj = h(title);
        ui::Label& name =
            views::text(title, "charTitle", 30, at(Anchor::Top, {0, 0}, {230, 48}), Align::Center);
        name.bold = true;
        c.charTitle = h(name);
        ui::image(title, "goldenCoin", "coin", at(Anchor::Bottom, {-40, 6}, {44, 44}));
        c.goldenCoinAmount = h(views::text(title, "goldenCoinAmount", 30,
                                           at(Anchor::Bottom, {30, 6}, {110, 48}), Align::Left));
        for (const ObjectHandle& part : {c.charMiniSlotImage, c.questionMark})
            if (GameObject* o = part.get()) o->get<ui::Image>()->raycastTarget = false;
        return card;
    });
}

}  // namespace rot::activities
