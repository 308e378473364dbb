/*
 * Builds the rows of the event lists in code and fills them with server data.
 * registerEventRowTemplates gives the engine a builder for each kind of row; a window then calls
 * newRow to put a row in a list, reaches its parts by child position with childAt or handleAt, and
 * fills them through drawReward, setBar and offerCollect. The order in which a builder adds
 * children is therefore a contract with the callers' paths: a child inserted or moved sends texts
 * and rewards to the wrong part. The JSON readers share one policy, which is to log a bad value
 * and go on with a default.
 */
#include "activities/events/event_rows.h"

#include <algorithm>
#include <cmath>

#include "activities/events/window_parts.h"

#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

namespace {

using ui::Anchor;
using ui::at;
namespace palette = game::palette;

using parts::kBar;
using parts::kBarBack;
const Color kRow = parts::kFrame;
const Color kHighlight = Color::rgba8(148, 111, 24, 90);
const Color kBadge = parts::kRed;
// Side of a square reward holder; holders stand 8 apart, so each takes 124 of a row's width.
constexpr float kHolder = 116;

void logBad(std::string_view where, std::string_view key, const Json& v) {
    log::warningWith([&] {
        return "[events] " + std::string(where) + ": \"" + std::string(key) +
               "\" is not of its type: " + previewJson(v, 80);
    });
}

GameObject& root(Engine& e, std::string_view name, Vec2 size) {
    GameObject& r = e.create(std::string(name));
    r.rect();
    ui::place(r, at(Anchor::TopLeft, {0, 0}, size));
    ui::LayoutElement& le = r.add<ui::LayoutElement>();
    le.preferredWidth = size.x;
    le.preferredHeight = size.y;
    return r;
}

GameObject& hiddenPanel(GameObject& parent, std::string name, const ui::Placement& where,
                        Color color) {
    return parts::hidden(parts::flat(parent, std::move(name), where, color));
}

// A reward holder whose child 0 is the item slot.
void rewardHolder(Engine& e, GameObject& parent, std::string name, const ui::Placement& where) {
    // Without the item slot template a plain panel takes its place, so the child path to the slot
    // still resolves; drawReward then finds no ItemSlot there and draws no record.
    GameObject& holder = ui::panel(parent, std::move(name), where);
    const ui::Placement slotAt = ui::fill();
    if (e.hasTemplate(game::kItemSlotTemplate))
        game::makeItemSlot(holder, "itemSlot", slotAt);
    else
        ui::panel(holder, "itemSlot", slotAt);
}

// A collect button with its label at child 0, hidden.
GameObject& collectButton(GameObject& parent, const ui::Placement& where) {
    ui::Button& b = ui::imageButton(parent, "collectButton", "", where, palette::kAccept);
    GameObject& o = b.gameObject();
    ui::label(o, "collectText", "", 26, ui::Align::Center);
    // armRowButton looks for this component and does nothing without it.
    o.add<game::buttonWithID>();
    o.setActive(false);
    return o;
}

// The progress holder: child 0 the bar (grows from the left), child 1 the count.
void progress(GameObject& parent, const ui::Placement& where) {
    GameObject& holder = ui::panel(parent, "progress", where, kBarBack);
    // Anchored left with width 0, so the width setBar gives it later extends it to the right.
    parts::flat(holder, "progressBar", at(Anchor::Left, {0, 0}, {0, kTaskBarHeight}), kBar);
    ui::label(holder, "progressText", "", 20, ui::Align::Center).color =
        Color::rgba8(255, 255, 255);
}

// A mark drawn over a finished row.
void doneMark(GameObject& parent, const ui::Placement& where) {
    GameObject& mark = hiddenPanel(parent, "doneMark", where, palette::kAccept);
    ui::label(mark, "doneMarkText", "\u2714", 40, ui::Align::Center);
}

GameObject& menuRow(Engine& e) {
    GameObject& r = root(e, kMenuRowTemplate, {340, 72});
    ui::Image& bg = r.add<ui::Image>();
    bg.color = palette::kGold;
    r.add<ui::Button>().targetGraphic = &bg;
    ui::label(r, "caption", "", 28, ui::Align::Center, ui::fill(8));
    GameObject& badge = parts::flat(r, "badge", at(Anchor::TopRight, {6, 6}, {44, 44}), kBadge);
    ui::label(badge, "badgeText", "", 24, ui::Align::Center);
    badge.setActive(false);
    r.add<game::buttonWithID>();
    return r;
}

// The task row's children from 0 to 4; `holders` reward holders side by side under child 2.
GameObject& taskRow(Engine& e, std::string_view name, int holders) {
    GameObject& r = root(e, name, {1040, 128});
    r.add<ui::Image>().color = kRow;
    hiddenPanel(r, "highlight", ui::fill(), kHighlight);
    // The text starts after the holders and ends at 800 whatever their number: one holder gives a
    // start of 144 and a width of 656, three give 392 and 408.
    const float textX = 20 + holders * (kHolder + 8);
    ui::label(r, "text", "", 24, ui::Align::Left, at(Anchor::Left, {textX, 0}, {800 - textX, 116}));
    GameObject& rewards =
        ui::panel(r, "rewards", at(Anchor::Left, {12, 0}, {holders * 124.0f, 116}));
    for (int k = 0; k < holders; ++k)
        rewardHolder(e, rewards, "reward" + std::to_string(k),
                     at(Anchor::Left, {k * (kHolder + 8), 0}, {kHolder, kHolder}));
    GameObject& right = ui::panel(r, "status", at(Anchor::Right, {-12, 0}, {210, 116}));
    collectButton(right, at(Anchor::Top, {0, -6}, {200, 58}));
    progress(right, at(Anchor::Bottom, {0, 10}, {kTaskBarWidth, kTaskBarHeight}));
    // Both branches add child 4, so what a caller shows at that position depends on the template:
    // a dimming cover over the whole row, or the done mark.
    if (holders == 1)
        hiddenPanel(r, "cover", ui::fill(), palette::kDim);
    else
        doneMark(r, at(Anchor::Right, {-230, 0}, {70, 70}));
    return r;
}

GameObject& noTaskRow(Engine& e) {
    GameObject& r = root(e, kNoTaskRowTemplate, {1040, 128});
    r.add<ui::Image>().color = kRow;
    ui::label(r, "caption", "", 28, ui::Align::Left, at(Anchor::Left, {24, 0}, {700, 116}));
    GameObject& timer = ui::label(r, "countdown", "", 32, ui::Align::Center,
                                  at(Anchor::Right, {-20, 0}, {260, 116}))
                            .gameObject();
    timer.add<game::timeToText>();
    return r;
}

GameObject& trackStep(Engine& e) {
    GameObject& r = root(e, kTrackStepTemplate, {176, 330});
    r.add<ui::Image>().color = kRow;
    parts::flat(r, "stepTop", at(Anchor::StretchTop, {0, 0}, {0, 56}), kBarBack);
    // An empty panel that holds position 1, keeping the count at 2 and the reward at 3.
    ui::panel(r, "stepDecor", ui::fill());
    ui::label(r, "count", "", 30, ui::Align::Center, at(Anchor::StretchTop, {0, 0}, {0, 56}));
    rewardHolder(e, r, "reward", at(Anchor::Center, {0, 10}, {kHolder, kHolder}));
    collectButton(r, at(Anchor::Bottom, {0, 14}, {156, 58}));
    // Shares the collect button's spot at the bottom, so a caller should show just one of the two.
    doneMark(r, at(Anchor::Bottom, {0, 14}, {70, 58}));
    return r;
}

GameObject& trackDash(Engine& e) {
    GameObject& r = root(e, kTrackDashTemplate, {36, 330});
    parts::flat(r, "line", at(Anchor::Center, {0, 10}, {36, 8}), kBar);
    return r;
}

}  // namespace

void registerEventRowTemplates(Engine& engine) {
    // The task row stands for the whole set, which is registered together; the test makes a second
    // call do nothing.
    if (engine.hasTemplate(kTaskRowTemplate)) return;
    engine.registerTemplate(std::string(kMenuRowTemplate), menuRow);
    engine.registerTemplate(std::string(kTaskRowTemplate), [](Engine& e) -> GameObject& {
        return taskRow(e, kTaskRowTemplate, 1);
    });
    engine.registerTemplate(std::string(kLongTaskRowTemplate), [](Engine& e) -> GameObject& {
        return taskRow(e, kLongTaskRowTemplate, 3);
    });
    engine.registerTemplate(std::string(kNoTaskRowTemplate), noTaskRow);
    engine.registerTemplate(std::string(kTrackStepTemplate), trackStep);
    engine.registerTemplate(std::string(kTrackDashTemplate), trackDash);
}

// The path is walked from the outside in: {2, 0, 0} is the first child of the first child of child
// 2. An empty path gives the object itself, and a null object gives null.
GameObject* childAt(GameObject* object, std::initializer_list<int> path) {
    for (int k : path) {
        if (!object) return nullptr;
        object = object->child(k);
    }
    return object;
}

ObjectHandle handleAt(GameObject* object, std::initializer_list<int> path) {
    GameObject* o = childAt(object, path);
    // A missing part becomes an empty handle, which setBar, for one, passes over.
    return o ? o->handle() : ObjectHandle{};
}

std::optional<float> numberOf(const Json& d, std::string_view key, std::string_view where) {
    auto it = d.find(key);
    if (it == d.end()) return std::nullopt;
    std::optional<float> f = asFloat(*it);
    // NaN is refused here because comparisons with it are false, which would upset the progress
    // tests made on these numbers.
    if (!f || std::isnan(*f)) {
        logBad(where, key, *it);
        return std::nullopt;
    }
    return f;
}

// Fractions are cut towards zero, 7.9 to 7 and -7.9 to -7. The value passes through a 32-bit
// float, so whole numbers above 16777216 can lose their last digits; offerCollect reads ids with
// asId instead.
int32_t wholeOf(const Json& d, std::string_view key, std::string_view where) {
    std::optional<float> f = numberOf(d, key, where);
    return f ? truncToInt32(*f) : 0;
}

std::string stringOf(const Json& d, std::string_view key, std::string_view where) {
    auto it = d.find(key);
    if (it == d.end()) return {};
    if (!it->is_string()) {
        logBad(where, key, *it);
        return {};
    }
    return it->get<std::string>();
}

const Json* listOf(const Json& d, std::string_view key, std::string_view where) {
    auto it = d.find(key);
    if (it == d.end()) return nullptr;
    if (!it->is_array()) {
        logBad(where, key, *it);
        return nullptr;
    }
    // Points into `d`, so it is valid only while that JSON lives unchanged.
    return &*it;
}

std::string withLineBreaks(std::string text) {
    return replaceAll(std::move(text), "<br>", "\r\n");
}

int barWidth(float done, float needed, float full) {
    // A positive count over 0 divides to infinity, which the cap turns into a full bar. With a
    // full width of 120, 1 of 4 gives 30 and 5 of 4 gives 120.
    const float share = done / needed;
    // 0 ÷ 0 and a negative count draw no bar rather than a reversed one.
    if (std::isnan(share) || share <= 0) return 0;
    return truncToInt32(full * std::min(share, 1.0f));
}

void setBar(const ObjectHandle& bar, int width, float height) {
    if (GameObject* o = bar.get()) o->rect().sizeDelta = {static_cast<float>(width), height};
}

ObjectHandle rowList(GameObject& parent, std::string name, const ui::Placement& where,
                     float spacing, bool vertical) {
    // The scroll view takes its name from `name` before the next line moves it away.
    ui::ScrollList l = ui::scrollList(parent, name + "Scroll", where, spacing, vertical);
    l.content.setName(std::move(name));
    return l.content.handle();
}

GameObject* newRow(Engine& engine, std::string_view templ, GameObject& container) {
    return engine.instantiate(templ, &container, container.worldPosition(),
                              container.worldRotation());
}

void resetRewardSlot(game::TestSocketIO& c, GameObject* slotObject) {
    game::showItemOnly(c, slotObject, game::ItemRecord::only("empty", -1));
}

void drawReward(game::TestSocketIO& c, GameObject* slotObject, const Json* record, RewardKeys keys,
                std::string_view where) {
    // Reset first, so each early return below leaves an empty slot rather than an older reward.
    resetRewardSlot(c, slotObject);
    game::ItemSlot* slot = slotObject ? slotObject->get<game::ItemSlot>() : nullptr;
    if (!slot || !record) return;
    const std::optional<std::string> type = getString(*record, "t");
    if (!type) {
        log::warningWith([&] {
            return "[events] " + std::string(where) +
                   ": no item record: " + previewJson(*record, 80);
        });
        return;
    }
    game::ItemRecord r;
    r.type = *type;
    r.slot = -1;
    r.tier = wholeOf(*record, "tier", where);
    r.a = wholeOf(*record, "a", where);
    r.b = wholeOf(*record, "b", where);
    // For a pass record these keys are not read, so the fields keep their defaults and a bad value
    // in them is not logged.
    if (keys == RewardKeys::Item) {
        r.s = wholeOf(*record, "s", where);
        r.w = wholeOf(*record, "w", where);
        r.p = wholeOf(*record, "p", where);
        r.f = wholeOf(*record, "f", where);
    }
    slot->setData(c, r);
}

void armRowButton(game::TestSocketIO& c, GameObject* button, int64_t id, std::string task) {
    if (!button) return;
    if (auto* b = button->get<game::buttonWithID>()) b->setID(c, id, std::move(task), "", "", "");
}

bool offerCollect(game::TestSocketIO& c, GameObject* button, const Json& entry, std::string task,
                  std::string_view where) {
    auto it = entry.find("id");
    const std::optional<int64_t> id = it == entry.end() ? std::nullopt : asId(*it);
    if (!id) {
        log::warningWith([&] {
            return "[events] " + std::string(where) +
                   ": a finished entry without an id gets no collect button: " +
                   previewJson(entry, 80);
        });
        return false;
    }
    // A missing button gives false as well, without a log line, so the caller adds no highlight.
    if (!button) return false;
    // Armed before it is shown, so a visible button already carries its id and task.
    armRowButton(c, button, *id, std::move(task));
    button->setActive(true);
    game::setText(handleAt(button, {0}),
                  game::byLanguage(c.currentLanguage(), "Collect", "Получить"));
    return true;
}

}  // namespace rot::activities
