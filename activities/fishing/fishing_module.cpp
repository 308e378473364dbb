/*
 * Runs a fishing catch on the client between two server exchanges. Snapshots reach hud, which
 * opens or closes the fishing screen and offers the bite button; that button calls startProcess,
 * and from then on the Fishing hook drives catchStep until progress passes 0 or 1. The outcome
 * goes back as a task or an event, while fishingID and lastFishCaught stop the same fish from
 * being played twice in a row. The views must exist before the Bindings hook attaches clicks to
 * them. A separate message colours the catalogue window.
 */
#include "activities/fishing/fishing_module.h"

#include <algorithm>
#include <cmath>

#include "game/components/small_widgets.h"
#include "game/hud_entries.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using game::isShown;
using game::show;
using ui::Anchor;
using ui::at;

namespace {

// Units per fixed step, not per second: from the centre the marker needs 220 / 1.25 = 176 steps to
// reach either end, so changing the step rate changes the game's speed.
constexpr float kMarkerStep = 1.25f, kMarkerReach = 220;
// Half the 140-unit width of fishingProcessBar, so the marker counts as on the fish while its
// centre is inside the drawn zone. Change both together.
constexpr float kOnFishDistance = 70;
// Progress per step on and off the fish. Gain is twice the loss, so staying on the fish a third of
// the time holds progress level.
constexpr float kGain = 0.002f, kLoss = 0.001f;
// The share of the remaining distance the zone covers in each step.
constexpr float kSwim = 0.015f;
constexpr float kTipDelay = 5, kTipRepeat = 2;
constexpr int kCatalogueFish = 7;

const Color kOnFish = Color::rgba8(120, 195, 65, 255);
const Color kOffFish = Color::rgba8(195, 120, 65, 255);

constexpr game::Caption kCaptions[] = {
    {"playerStatFishTitle", "Fishing", "Рыбалка"},
};

// A number key of the snapshot: nullopt when absent; a value of another type is logged and read
// as absent-and-bad, so the row leaves its state alone.
struct Number {
    // Absent and bad both leave present false; only bad tells a caller that the key was there but
    // unusable.
    bool present = false, bad = false;
    int value = 0;
};
// NaN and infinity are refused before the conversion to int, along with values asFloat cannot
// read.
Number readNumber(const Json& d, std::string_view key) {
    auto it = d.find(key);
    if (it == d.end()) return {};
    std::optional<float> f = asFloat(*it);
    if (!f || !std::isfinite(*f)) {
        log::warningWith([&] {
            return "[fishing] \"" + std::string(key) +
                   "\" is not a number: " + previewJson(*it, 60);
        });
        return {false, true, 0};
    }
    return {true, false, truncToInt32(*f)};
}

// A handle without an object gives {0, 0}, which a caller cannot tell from a real centre position.
Vec2 anchored(const ObjectHandle& h) {
    GameObject* o = h.get();
    return o ? o->rect().anchoredPosition : Vec2{};
}
void place(const ObjectHandle& h, Vec2 p) {
    if (GameObject* o = h.get()) o->rect().anchoredPosition = p;
}
ObjectHandle byName(GameObject& root, std::string_view name) {
    GameObject* o = root.findDeep(name);
    if (!o) log::error("[fishing] no \"" + std::string(name) + "\" in the scene");
    return o ? o->handle() : ObjectHandle{};
}

}  // namespace

std::span<const game::Caption> FishingModule::captions() const {
    return kCaptions;
}

// The scene's own objects are looked up first because the rod button and the fishing screen are
// built inside them. If one is missing, only the part that needs it is skipped, and the catalogue
// is still built.
void FishingModule::buildViews(GameObject& panels) {
    fishingModeCanvas = byName(panels, "fishingModeCanvas");
    normalModeCanvas = byName(panels, "normalModeCanvas");
    fishingButtonObj = byName(panels, "fishingButtonObj");
    if (GameObject* holder = fishingButtonObj.get())
        fishingButton =
            ui::imageButton(*holder, "fishingButton", "", ui::fill(), game::palette::kClear)
                .gameObject()
                .handle();
    if (GameObject* canvas = fishingModeCanvas.get()) buildScreen(*canvas);
    buildCatalogue(panels);
}

// Both panels start hidden: hud shows the bite panel and startProcess the catch panel. Objects
// under the process panel are made back to front, with the track first, then the zone, then the
// marker.
void FishingModule::buildScreen(GameObject& canvas) {
    using game::palette::kWindow;
    GameObject& bite = ui::panel(canvas, "fishingStartProcessObj",
                                 at(Anchor::Center, {0, -190}, {260, 150}), kWindow);
    bite.setActive(false);
    fishingStartProcessObj = bite.handle();
    ui::image(bite, "fishingBiteIcon", "fishingButtonObj", at(Anchor::Center, {0, 0}, {110, 110}));
    fishingStartProcessButton =
        ui::imageButton(bite, "fishingStartProcessButton", "", ui::fill(), game::palette::kClear)
            .gameObject()
            .handle();

    // The catch: the fish zone swims along the track, the marker follows the hold button.
    GameObject& process =
        ui::panel(canvas, "fishingProcess", at(Anchor::Center, {0, 40}, {680, 170}), kWindow);
    process.setActive(false);
    fishingProcess = process.handle();
    ui::panel(process, "fishingProcessTrack", at(Anchor::Center, {0, 0}, {640, 70}),
              Color::rgba8(30, 60, 90, 255));
    // The zone is 140 wide on a 640 track. Its targets stay within 250 of the centre, so its edge
    // gets no further than 250 + 70 = 320, the end of the track. The starting x of -160 is
    // repeated in startProcess.
    GameObject& bar =
        ui::panel(process, "fishingProcessBar", at(Anchor::Center, {-160, 0}, {140, 70}));
    fishingProcessBar = bar.handle();
    fishingProcessBarImage =
        ui::image(bar, "fishingProcessBarImage", "", ui::fill(), kOffFish).gameObject().handle();
    fishingProcessLine =
        ui::panel(process, "fishingProcessLine", at(Anchor::Center, {0, 0}, {10, 90}),
                  Color::rgba8(240, 240, 240))
            .handle();
    ui::panel(process, "fishingProcessBar2Back", at(Anchor::Bottom, {0, 14}, {640, 22}),
              Color::rgba8(20, 20, 20, 255));
    ui::Image& progress =
        ui::image(process, "fishingProcessBar2", "", at(Anchor::Bottom, {0, 14}, {640, 22}),
                  Color::rgba8(255, 195, 65, 255));
    progress.fillMethod = ui::FillMethod::Horizontal;
    // A placeholder fill from the field's initial value; startProcess sets the real starting
    // amount.
    progress.setFillAmount(fishingProcessProgress);
    fishingProcessBar2 = progress.gameObject().handle();

    ui::Image& hold = ui::image(canvas, "fishingHoldButton", "fishingMode",
                                at(Anchor::Center, {-380, -170}, {220, 220}));
    // catchStep polls this component's buttonPressed on each step, so holding needs no click
    // handler.
    fishingButtonScript =
        Handle<game::fishingButton>(&hold.gameObject().add<game::fishingButton>());
    fishingClose =
        ui::imageButton(canvas, "fishingClose", "close", at(Anchor::Center, {230, -190}, {90, 90}))
            .gameObject()
            .handle();
}

void FishingModule::buildCatalogue(GameObject& panels) {
    using game::palette::kWindow;
    // It opens over the inventory, from whose statistics it is asked for.
    GameObject* canvas = controller().objects().canvas.get();
    // The window goes under the controller's canvas when there is one, otherwise under the panels
    // passed in.
    GameObject& window = ui::panel(canvas ? *canvas : panels, "fishingCatalogue",
                                   at(Anchor::Center, {0, 0}, {900, 420}), kWindow);
    window.setActive(false);
    fishingCatalogue = window.handle();
    fishingCatalogueTitle = ui::label(window, "fishingCatalogueTitle", "", 34, ui::Align::Center,
                                      at(Anchor::Top, {0, -20}, {760, 50}))
                                .gameObject()
                                .handle();
    GameObject& list =
        ui::panel(window, "fishingCatalogueList", at(Anchor::Center, {0, -30}, {840, 260}));
    fishingCatalogueList = list.handle();
    // Child 0 is the row's backdrop, not a fish; child k + 1 is fish k, its child 0 the picture.
    ui::panel(list, "fishingCatalogueBack", ui::fill(), Color::rgba8(14, 18, 22, 200));
    // Cell centres run from -360 to 360 in steps of 120, so seven cells of 110 leave gaps of 10
    // and fit the 840-wide list. Another count needs a new start or spacing.
    for (int k = 0; k < kCatalogueFish; ++k) {
        const float x = -360.0f + 120.0f * static_cast<float>(k);
        GameObject& cell =
            ui::panel(list, "fish" + std::to_string(k + 1), at(Anchor::Center, {x, 0}, {110, 110}),
                      Color::rgba8(60, 70, 80, 255));
        // Black means not caught, the state before any list arrives. The picture has to stay the
        // cell's first child, since fishList finds it by index.
        ui::image(cell, "fishPicture", "f" + std::to_string(k + 1), ui::fill(6),
                  Color::rgba8(0, 0, 0, 255));
    }
    fishingCatalogueCloseButton = ui::imageButton(window, "fishingCatalogueCloseButton", "close",
                                                  at(Anchor::TopRight, {-10, -10}, {70, 70}))
                                      .gameObject()
                                      .handle();

    // The catalogue opens from the player's statistics on the character sheet.
    GameObject* stats = panels.findDeep("inventoryStatsBlock");
    // Without the statistics block the button is placed in the catalogue window, so its handle and
    // caption still have an object.
    GameObject& host = stats ? *stats : window;
    ui::Button& open =
        ui::imageButton(host, "playerStatFishOpen", "", at(Anchor::BottomRight, {-8, 8}, {180, 44}),
                        game::palette::kGold);
    playerStatFishOpen = open.gameObject().handle();
    playerStatFishTitle =
        ui::label(open.gameObject(), "playerStatFishTitle", "Fishing", 24, ui::Align::Center)
            .gameObject()
            .handle();
}

void FishingModule::bindEvents(game::EventBinder& b) {
    b.bind("fishList", [this](const Json* d) { fishList(d); });
    // One entry serves all the fishing keys. hud treats a missing key as news too, so it must also
    // run for snapshots that carry no "fbite".
    if (auto* entries = controller().find<game::HudEntries>())
        entries->registerEntry("fbite", [this](const Json& d) { hud(d); });
}

// The Fishing hook does nothing unless a catch is running; the Bindings hook attaches the clicks.
void FishingModule::run(game::Hook hook, float dt) {
    if (hook == game::Hook::Fishing) {
        if (fishingProcessStarted) catchStep(dt);
        return;
    }
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // The stored handler keeps its own copy of the action and refers to the controller itself, not
    // to a local of run, so it remains valid after run returns as long as the controller lives.
    auto clickThen = [&c](const ObjectHandle& button, auto action) {
        game::onClick(button, [&c, action] {
            action();
            c.playClickSound();
        });
    };
    clickThen(fishingButton, [&c] { c.callTask("useRod"); });
    // This only asks the server to stop. The screen closes later, when a snapshot arrives without
    // "fish".
    clickThen(fishingClose, [&c] { c.callTask("stopFishing"); });
    // The click does not open the window; the "fishList" message does.
    clickThen(playerStatFishOpen, [&c] { c.callTask("fishStat"); });
    clickThen(fishingStartProcessButton, [this] { startProcess(); });
    clickThen(fishingCatalogueCloseButton, [this] { show(fishingCatalogue, false); });
}

// ---- the snapshot's fishing rows, in their order ----

void FishingModule::hud(const Json& d) {
    // Only the key's presence counts, not its value. During a catch a snapshot without it leaves
    // the panel up.
    if (d.contains("fbite"))
        show(fishingStartProcessObj, true);
    else if (!fishingProcessStarted)
        show(fishingStartProcessObj, false);

    // An absent or unreadable difficulty keeps the previous one.
    if (Number fD = readNumber(d, "fD"); fD.present) fishingDifficulty = fD.value;

    // Three cases: a new number puts a fish on the line, a missing key takes it off, and an
    // unreadable value changes nothing. An id equal to the current one is ignored, so repeated
    // snapshots do not disturb a running catch.
    if (Number fish = readNumber(d, "fish"); fish.present) {
        if (fish.value != fishingID) {
            fishingID = fish.value;
            // Must be tested before the canvas is shown below. Ending a catch does not hide its
            // panel, so a screen being opened afresh clears what the last fish left behind.
            if (!isShown(fishingModeCanvas)) {
                fishingProcessStarted = false;
                show(fishingStartProcessObj, false);
                show(fishingProcess, false);
            }
            show(fishingModeCanvas, true);
            show(normalModeCanvas, false);
        }
    } else if (!fish.bad) {
        // A catch still running is dropped here without a result and without marking the fish as
        // played.
        fishingProcessStarted = false;
        if (fishingID != -1) {
            show(fishingModeCanvas, false);
            show(normalModeCanvas, true);
            fishingID = -1;
        }
    }

    show(fishingButtonObj, d.contains("rod"));
}

// ---- the catch ----

void FishingModule::startProcess() {
    // lastFishCaught is set on a loss as well as a win, so either outcome uses up the fish until
    // another id has been played.
    if (fishingProcessStarted || lastFishCaught == fishingID) return;
    fishingProcessStarted = true;
    // From a quarter, about 250 steps off the fish lose it and about 375 steps on it win.
    fishingProcessProgress = 0.25f;
    // An empty result marks an undecided catch; catchStep reports a win only while it is empty.
    fishingResult.clear();
    // The marker starts 160 units from the zone's centre, so a catch begins off the fish. The
    // zone's swimming target is not reset and carries over from the previous catch.
    place(fishingProcessBar, {-160, 0});
    place(fishingProcessLine, {0, 0});
    if (GameObject* p = fishingProcessBar2.get())
        if (auto* image = p->get<ui::Image>()) image->setFillAmount(fishingProcessProgress);
    showFishingTipCooldown = 0;
    showFishingTip = false;
    showFishingTipTrigger = kTipDelay;
    if (!atLeastOneFishCaught) showHoldTip();
    show(fishingStartProcessObj, true);
    show(fishingProcess, true);
}

void FishingModule::showHoldTip() {
    controller().dialogs().ShowOk(controller().lang("fishingHoldButtonTip"));
}

Vec2 FishingModule::barPosition() const {
    return anchored(fishingProcessBar);
}

// The order matters: the marker moves, is scored against the zone's position from before this
// step, the end is decided, and only then does the zone swim and the bar get redrawn. The last
// step therefore still draws the final, clamped progress.
void FishingModule::catchStep(float dt) {
    game::TestSocketIO& c = controller();
    // The hold tip: due once the marker has been off the fish for 5 s, then every 2 s.
    showFishingTipTrigger -= dt;
    showFishingTipCooldown -= dt;
    if (showFishingTipTrigger < 0 && showFishingTipCooldown < 0) {
        showFishingTipCooldown = kTipRepeat;
        showFishingTip = true;
    }
    if (showFishingTip) {
        // After the first reported catch the timers keep running but no dialog opens.
        if (!atLeastOneFishCaught) showHoldTip();
        showFishingTip = false;
    }

    const game::fishingButton* hold = fishingButtonScript.get();
    const bool pressed = hold && hold->buttonPressed;
    // Without the button held the marker drifts left; there is no resting state.
    float markerX = anchored(fishingProcessLine).x + (pressed ? kMarkerStep : -kMarkerStep);
    markerX = std::clamp(markerX, -kMarkerReach, kMarkerReach);
    place(fishingProcessLine, {markerX, 0});

    // This copy is used for both the scoring and the swim below, so both see the same zone
    // position.
    Vec2 bar = barPosition();
    if (std::fabs(markerX - bar.x) < kOnFishDistance) {
        game::setColor(fishingProcessBarImage, kOnFish);
        fishingProcessProgress += kGain;
        showFishingTipTrigger = kTipDelay;
    } else {
        game::setColor(fishingProcessBarImage, kOffFish);
        fishingProcessProgress -= kLoss;
    }

    // Clearing fishingProcessStarted stops run from calling the next step; the rest of this one
    // still completes.
    if (fishingProcessProgress < 0) {
        fishingProcessProgress = 0;
        fishingProcessStarted = false;
        lastFishCaught = fishingID;
        c.callTask("stopFishing");
        if (fishingResult.empty()) fishingResult = "bad";
    }
    if (fishingProcessProgress > 1) {
        fishingProcessProgress = 1;
        fishingProcessStarted = false;
        lastFishCaught = fishingID;
        // Only startProcess empties the result, so "fishOk" goes out at most once per catch.
        if (fishingResult.empty()) {
            // A win while not connected is not reported and does not end the tips.
            if (c.connection.isConnected) {
                c.emit("fishOk", Json{{"id", fishingID}});
                atLeastOneFishCaught = true;
            }
            fishingResult = "good";
        }
    }

    // The fish zone swims towards its target and draws a new one once near it.
    const float dx = fishingVectorTarget.x - bar.x, dy = fishingVectorTarget.y - bar.y;
    // The zone slows as it nears its target and would not land on it exactly, so coming within
    // this distance counts as arriving.
    if (std::sqrt(dx * dx + dy * dy) < fishingVectorTargetDistance) {
        RandomSource* random = c.engine().service<RandomSource>();
        // Used when the engine offers no random source. Being static, it continues its sequence
        // between draws instead of starting over.
        static SeededRandom fallback;
        RandomSource& r = random ? *random : fallback;
        fishingVectorTargetDistance = r.range(10, 18);
        float x = r.range(-250, 250);
        // On difficulty 3 the fish always swims to the other side.
        if (fishingDifficulty == 3)
            x = fishingVectorTarget.x < 0 ? r.range(40, 240) : r.range(-240, -40);
        // The difficulty test above reads the old target's sign, so the assignment has to come
        // after it. A target of 0 counts as the right side: the next one then lies between -240
        // and -40.
        fishingVectorTarget = {x, 0};
    } else {
        // At 200 units away the zone moves 200 * 0.015 = 3 units, faster than the marker's 1.25;
        // it becomes the slower of the two within about 83 units of its target.
        place(fishingProcessBar, {bar.x + kSwim * (fishingVectorTarget.x - bar.x), 0});
    }

    if (GameObject* p = fishingProcessBar2.get())
        if (auto* image = p->get<ui::Image>()) {
            image->setFillAmount(fishingProcessProgress);
            // Red falls from 255 at no progress to 155 at full; a quarter gives 230. The clamping
            // above keeps the value within a byte.
            const float red = 155.0f + 100.0f * (1.0f - fishingProcessProgress);
            image->color = Color::rgba8(static_cast<uint8_t>(red), 195, 65, 255);
        }
}

// ---- the catalogue ----

void FishingModule::fishList(const Json* data) {
    if (!data) return;
    // The window and its title appear even when the list proves unusable; the pictures then keep
    // their earlier colours.
    show(fishingCatalogue, true);
    // Any setting other than "EN" gets the Russian title.
    const bool en = controller().settings().getString("lang") == "EN";
    game::setText(fishingCatalogueTitle,
                  en ? "Statistics of fish caught" : "Статистика пойманных рыб");
    const Json* list = data->is_object() && data->contains("l") ? &(*data)["l"] : nullptr;
    if (!list || !list->is_array()) {
        log::warningWith([&] {
            return "[fishing] \"fishList\" without a list \"l\": " + previewJson(*data, 80);
        });
        return;
    }
    GameObject* cells = fishingCatalogueList.get();
    size_t k = 0;
    for (const Json& entry : *list) {
        // Entry 0 goes to child 1, because child 0 is the backdrop. An eighth entry finds no cell,
        // so the loop warns once and stops; a shorter list leaves the remaining cells as they
        // were.
        GameObject* cell = cells ? cells->child(static_cast<long long>(k) + 1) : nullptr;
        GameObject* picture = cell ? cell->child(0) : nullptr;
        if (!picture) {
            log::warning("[fishing] the catalogue has no place for fish " + std::to_string(k) +
                         " and later ones");
            break;
        }
        // The presence of "c" decides, whatever its value; an entry that is not an object counts
        // as not caught.
        const bool caught = entry.is_object() && entry.contains("c");
        // Both colours are written each time, so a fish that is no longer marked as caught turns
        // black again.
        game::setColor(picture->handle(),
                       caught ? Color::rgba8(255, 255, 255, 255) : Color::rgba8(0, 0, 0, 255));
        ++k;
    }
}

}  // namespace rot::activities
