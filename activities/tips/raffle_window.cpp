/*
 * Plays the prize reel as a small state machine. startRaffle stores the prize, resets the reel and
 * opens the window; step then hands each Raffle hook to reelStep while the reel runs and to
 * resultCountdown once raffleDone is set. The frames lead the movement and the item slots copy
 * their positions, so the two must keep the same child order. The prize is fixed before the reel
 * starts, and chance here picks only the decoys.
 */
#include "activities/tips/raffle_window.h"

#include <algorithm>
#include <memory>

#include "game/components/item_slot.h"
#include "game/item_info_notice.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using game::byLanguage;
using game::views::h;
using game::views::hidden;
using ui::Anchor;
using ui::at;

namespace {

// raffleTime is a clock that does not count seconds: it falls by 4.5 a second from 40 to 15, which
// takes about 5.6 s, and by 2 a second after that.
constexpr float kClockStart = 40, kFastUntil = 15;
// Speeds in units per step. kPlaceBelow must stay above kSlowFloor: the prize is placed only at a
// speed under 3, and without a placed prize the reel would never stop.
constexpr float kFastSpeed = 10, kSlowFloor = 2, kPlaceBelow = 3;
constexpr float kResultDelay = 2;
// The reel's markers in its own units: the left and right ends and the middle.
constexpr float kLeftEnd = -400, kRightEnd = 400, kMiddle = 0;

float xOf(GameObject* o) {
    return o ? o->rect().anchoredPosition.x : 0;
}
void setX(GameObject* o, float x) {
    if (o) o->rect().anchoredPosition.x = x;
}

// int rand[a, b]: the integer part of a random float in [a, b].
int whole(RandomSource& random, float a, float b) {
    // The cast cuts the fraction, so b itself comes out only if the draw is exactly b: for 1 and 5
    // the results are in practice 1 to 4.
    return static_cast<int>(random.range(a, b));
}

}  // namespace

RafflePrize raffleDecoy(float r, RandomSource& random) {
    struct Row {
        float below;
        const char* type;
        int fixed;  // the amount, when not drawn
    };
    // Fixed amounts; the rows of drawn amounts are handled below by type.
    static constexpr Row kRows[] = {
        {0.5f, "kit", -1},   {1.3f, "rpg", 0},    {1.7f, "dgl", 0},     {2.0f, "head3", 0},
        {2.4f, "h5", 0},     {2.7f, "head2", 0},  {3.0f, "h9", 0},      {3.3f, "h8", 0},
        {3.6f, "h7", 0},     {4.0f, "h6", 0},     {4.3f, "h5", 0},      {4.7f, "head2", 0},
        {5.0f, "chest1", 0}, {5.3f, "chest2", 0}, {5.6f, "coin", -1},   {5.8f, "injR", 1},
        {6.0f, "rust", -1},  {6.2f, "metal", -1}, {6.4f, "gold", -1},   {6.5f, "flag", 1},
        {7.0f, "glue", -1},  {7.5f, "chest3", 0}, {8.0f, "medkit", -1}, {8.5f, "head1", 0},
        {9.0f, "head3", 0},  {9.5f, "bike", 0},
    };
    for (const Row& row : kRows) {
        if (!(r < row.below)) continue;
        const std::string type = row.type;
        if (row.fixed >= 0) return {type, row.fixed};
        if (type == "kit") return {type, whole(random, 0, 5)};
        if (type == "coin") return {type, 5 * whole(random, 1, 10)};
        if (type == "rust") return {type, 5 * whole(random, 1, 3)};
        if (type == "metal") return {type, 3 * whole(random, 1, 5)};
        if (type == "gold") return {type, whole(random, 1, 5)};
        if (type == "glue") return {type, 3 * whole(random, 1, 10)};
        return {type, whole(random, 1, 5)};  // medkit
    }
    return {"coin", 5 * whole(random, 1, 5)};
}

void RaffleWindow::buildViews(GameObject& panels) {
    GameObject& win =
        hidden(ui::panel(panels, "raffleWindowObj", at(Anchor::Center, {0, 0}, {1000, 420}),
                         game::palette::kWindow));
    raffleWindowObj = h(win);
    ui::label(win, "raffleTitle", "", 40, ui::Align::Center, at(Anchor::Top, {0, -24}, {900, 60}));
    GameObject& reel = ui::panel(win, "raffleReel", at(Anchor::Center, {0, -30}, {900, 220}),
                                 Color::rgba8(12, 14, 18));
    reel.add<ui::RectMask>();
    GameObject& frames = ui::panel(reel, "raffleObj", ui::fill());
    // Frames and prize slots sit in two parallel panels, and frame(k) and prizeSlot(k) find them
    // by child index, so nothing else may be added to either panel ahead of them.
    GameObject& slots = ui::panel(reel, "raffle2Obj", ui::fill());
    raffleObj = h(frames);
    raffle2Obj = h(slots);
    for (int k = 0; k < kReelSlots; ++k) {
        // Spacing is a quarter of the 800 between the ends: -420, -220, -20, 180 and 380.
        // startRaffle restores the same places from the markers.
        const float x = kLeftEnd + 0.25f * (kRightEnd - kLeftEnd) * k - 20;
        ui::image(frames, "raffleFrame" + std::to_string(k), "",
                  at(Anchor::Center, {x, 0}, {180, 180}), Color::rgba8(60, 66, 76));
        game::makeItemSlot(slots, "rafflePrize" + std::to_string(k),
                           at(Anchor::Center, {x, 0}, {150, 150}));
    }
    placementRaffle1 =
        h(ui::panel(reel, "placementRaffle1", at(Anchor::Center, {kLeftEnd, 0}, {2, 2})));
    placementRaffle2 =
        h(ui::panel(reel, "placementRaffle2", at(Anchor::Center, {kRightEnd, 0}, {2, 2})));
    // The middle, where the reel stops, drawn as a thin line.
    placementRaffleMid =
        h(ui::panel(reel, "placementRaffleMid", at(Anchor::Center, {kMiddle, 0}, {4, 220}),
                    game::palette::kGold));
}

void RaffleWindow::bindEvents(game::EventBinder& b) {
    b.bind("raffle", [this](const Json* d) { raffle(d); });
}

// The title label is built empty; this entry pairs its object name with the English and Russian
// texts.
std::span<const game::Caption> RaffleWindow::captions() const {
    static constexpr game::Caption kCaptions[] = {{"raffleTitle", "Raffle", "Розыгрыш"}};
    return kCaptions;
}

void RaffleWindow::run(game::Hook hook, float dt) {
    if (hook == game::Hook::Raffle) step(dt);
}

GameObject* RaffleWindow::frame(int k) const {
    GameObject* o = raffleObj.get();
    return o ? o->child(k) : nullptr;
}

GameObject* RaffleWindow::prizeSlot(int k) const {
    GameObject* o = raffle2Obj.get();
    return o ? o->child(k) : nullptr;
}

// Prefers the engine's registered source; otherwise one generator, created on first use, is shared
// by all later calls.
RandomSource& RaffleWindow::random() {
    if (RandomSource* r = controller().engine().service<RandomSource>()) return *r;
    static SeededRandom own;
    return own;
}

// Both fields are required. A message lacking either is logged and dropped, and a reel already
// running goes on undisturbed.
void RaffleWindow::raffle(const Json* data) {
    if (!data) return;
    const std::optional<std::string> type = getString(*data, "t");
    const std::optional<int32_t> amount = getInt(*data, "a");
    if (!type || !amount) {
        log::warningWith([&] {
            return "[raffle] a prize needs a text \"t\" and a number \"a\": " +
                   previewJson(*data, 80);
        });
        return;
    }
    startRaffle(*type, *amount);
}

// May be called while a reel is running: the new prize replaces the old one, and the clock,
// positions and flags start over.
void RaffleWindow::startRaffle(std::string type, int amount) {
    _rafflePrizeType = std::move(type);
    _rafflePrizeAmount = amount;
    raffleTime = kClockStart;
    const float x1 = xOf(placementRaffle1.get()), x2 = xOf(placementRaffle2.get());
    for (int k = 0; k < kReelSlots; ++k) {
        if (GameObject* o = prizeSlot(k))
            if (game::ItemSlot* slot = game::itemSlotOf(h(*o)))
                slot->setData(controller(), game::ItemRecord::only("empty", -1));
        const float x = x1 + 0.25f * (x2 - x1) * k - 20;
        setX(frame(k), x);
        setX(prizeSlot(k), x);
    }
    // -1 means the prize is not on the reel yet; it has to be cleared here, or the stop test would
    // act on the slot of the previous raffle.
    raffleElemNum = -1;
    raffleDone = false;
    raffleGoes = true;
    game::show(raffleWindowObj, true);
}

// Before the first raffle this takes the countdown branch, which returns at once because
// _raffleToEnd is 0.
void RaffleWindow::step(float dt) {
    if (raffleGoes && !raffleDone)
        reelStep(dt);
    else
        resultCountdown(dt);
}

void RaffleWindow::reelStep(float dt) {
    _raffleToEnd = kResultDelay;
    // The clock is scaled by dt but the movement below is not, so a different step length would
    // change how far the reel travels, not how long it slows down.
    raffleTime -= (raffleTime > kFastUntil ? 4.5f : 2.0f) * dt;
    // The speed drops from 10 to 5 at the clock's 15 and then falls evenly: 12 gives 4, 9 gives 3,
    // and from 6 down it stays at 2.
    const float speed =
        raffleTime > kFastUntil ? kFastSpeed : std::max(raffleTime / kFastUntil * 5, kSlowFloor);
    // The -1 test must come first, as there is no slot -1 to ask for its place. The check runs
    // before the movement, so the reel halts one step after the prize has crossed the middle.
    if (raffleElemNum != -1 && xOf(prizeSlot(raffleElemNum)) < xOf(placementRaffleMid.get())) {
        raffleDone = true;
        _raffleToEnd = kResultDelay;
        return;
    }
    const float x1 = xOf(placementRaffle1.get()), x2 = xOf(placementRaffle2.get());
    for (int k = 0; k < kReelSlots; ++k) {
        GameObject* f = frame(k);
        if (!f) continue;
        setX(f, xOf(f) - speed);
        // With the ends at -400 and 400 a frame wraps at -440 and moves right by 1000, five
        // spacings of 200, to about 560. That keeps the spacing even, and the slot gets its new
        // decoy while outside the reel's visible width.
        if (xOf(f) <= x1 - 40) {
            const RafflePrize decoy = raffleDecoy(random().range(0, 20), random());
            showPrize(k, decoy.type, decoy.amount);
            if (speed < kPlaceBelow && raffleElemNum == -1) {
                // (k + 4) % 5 is the slot just before k in the ring, the rightmost of the others
                // at about 360 when k wraps. It reaches the middle long before it could wrap
                // itself, so no decoy overwrites the prize.
                raffleElemNum = (k + 4) % kReelSlots;
                showPrize(raffleElemNum, _rafflePrizeType, _rafflePrizeAmount);
            }
            setX(f, xOf(f) + 1.25f * (x2 - x1));
        }
        if (GameObject* s = prizeSlot(k)) s->rect().anchoredPosition = f->rect().anchoredPosition;
    }
}

// Stays idle once the time has run out, so the window is hidden and the notice shown a single time
// per raffle.
void RaffleWindow::resultCountdown(float dt) {
    if (_raffleToEnd <= 0) return;
    _raffleToEnd -= dt;
    if (_raffleToEnd > 0) return;
    game::TestSocketIO& c = controller();
    game::show(raffleWindowObj, false);
    const game::Language l = c.currentLanguage();
    if (game::ItemInfoNotice* info = c.find<game::ItemInfoNotice>())
        info->showNotice(byLanguage(l, "Congratulations!", "Поздравляем!"),
                         byLanguage(l, "The reward was sent to your mailbox.",
                                    "Выигрыш был отправлен на почту."));
}

void RaffleWindow::showPrize(int k, const std::string& type, int amount) {
    GameObject* o = prizeSlot(k);
    game::ItemSlot* slot = o ? game::itemSlotOf(h(*o)) : nullptr;
    if (!slot) return;
    game::ItemRecord r = game::ItemRecord::only(type, -1);
    r.a = amount;
    // Applies to amounts 0 and 1, so to every decoy row with a fixed amount; a "coin" of 45 leaves
    // b as the record was made.
    if (amount < 2) r.b = 1;
    slot->setData(controller(), r);
}

}  // namespace rot::activities
