/*
 * Shows a character's quest dialog and types its text. A "newQuest" message goes to
 * newQuestWindowStruct, which resets the dialog, fills it key by key and shows it. From then on
 * the QuestTypewriter hook drives typeStep, which appends one character at a time to the label.
 * closeDialog shares the typing position with typeStep and uses it to decide between completing
 * the text and hiding the window. The buttons are wired on the Bindings hook, which needs the
 * handles that buildViews stores.
 */
#include "activities/quests/npc_quest_dialog.h"

#include "activities/quests/dialog_kit.h"
#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"

namespace rot::activities {

using ui::Anchor;
using ui::at;

namespace {

// The least time between two typed characters, in the unit of dt.
constexpr float kTypingPause = 0.03f;
constexpr float kRewardCell = 96;

constexpr game::Caption kCaptions[] = {
    {"newQuestHiText", "Hello!", "Привет!"},
    {"nQAcceptButtonText", "Accept", "Принять"},
    {"nQGetAwardButtonText", "Collect", "Получить"},
    {"nQAwardText", "Reward", nullptr},
};

// The slot is a real item slot when that template is registered and a plain panel otherwise, so
// drawAwards finds a child 0 in both cases.
GameObject& buildRewardRow(Engine& e) {
    GameObject& row = e.create(std::string(kRewardRowTemplate));
    ui::place(row, at(Anchor::TopLeft, {0, 0}, {kRewardCell, kRewardCell}));
    const ui::Placement slotAt = ui::fill(4);
    if (e.hasTemplate(game::kItemSlotTemplate))
        game::makeItemSlot(row, "nQRewardSlot", slotAt);
    else
        ui::panel(row, "nQRewardSlot", slotAt);
    return row;
}

// An "award" entry as the slot draws it: display only, no upgrades.
game::ItemRecord awardRecord(const Json& r, std::string type) {
    // A number missing from the entry becomes 0, so a sparse award is still drawn. The slot is
    // fixed at -1 and not read from the entry.
    game::ItemRecord record;
    record.type = std::move(type);
    record.tier = getInt(r, "tier").value_or(0);
    record.s = getInt(r, "s").value_or(0);
    record.a = getInt(r, "a").value_or(0);
    record.w = getInt(r, "w").value_or(0);
    record.slot = -1;
    record.p = getInt(r, "p").value_or(0);
    record.f = getInt(r, "f").value_or(0);
    record.b = getInt(r, "b").value_or(0);
    return record;
}

}  // namespace

NpcQuestDialog::NpcQuestDialog(game::TestSocketIO& controller) : GameModule(controller) {
    // Registered in the constructor so that the template is known before the first "newQuest" asks
    // for a row.
    controller.engine().registerTemplate(std::string(kRewardRowTemplate), buildRewardRow);
}

std::span<const game::Caption> NpcQuestDialog::captions() const {
    return kCaptions;
}

void NpcQuestDialog::buildViews(GameObject& panels) {
    GameObject& w = kit::window(panels, "nQPanel", {1100, 700});
    nQPanel = w.handle();
    nQNpcName =
        kit::text(w, "nQNpcName", 40, at(Anchor::Top, {0, -20}, {800, 60}), ui::Align::Center)
            .handle();

    ui::ScrollList scroll =
        ui::scrollList(w, "newQuestTextScrollRect", at(Anchor::TopLeft, {30, -95}, {620, 380}));
    newQuestTextScrollRect = scroll.scroll.gameObject().handle();
    GameObject& typed = kit::text(scroll.content, "nQQuestText", 30, ui::fill());
    // Lets the label's size follow its text, which grows with each typed character inside the
    // scroll list.
    typed.add<ui::ContentSizeFitter>();
    nQQuestText = typed.handle();

    nQTaskText =
        kit::text(w, "nQTaskText", 26, at(Anchor::BottomLeft, {30, 130}, {620, 100})).handle();
    nQAwardText = kit::text(w, "nQAwardText", 30, at(Anchor::TopRight, {-30, -95}, {390, 50}),
                            ui::Align::Center, "Награда")
                      .handle();
    GameObject& rewards =
        ui::panel(w, "nQRewardList", at(Anchor::TopRight, {-30, -150}, {390, 320}),
                  Color::rgba8(0, 0, 0, 90));
    // Four cells of 96 take 384 of the list's 390 units.
    auto& grid = rewards.add<ui::GridLayoutGroup>();
    grid.cellSize = {kRewardCell, kRewardCell};
    grid.spacing = {0, 0};
    nQRewardList = rewards.handle();

    GameObject& accept =
        kit::captionButton(w, "nQAcceptButtonObj", "nQAcceptButtonText", "",
                           at(Anchor::BottomRight, {-30, 30}, {300, 90}), game::palette::kAccept);
    // Both handles name the same object: one is used for the click, the other for showing and
    // hiding.
    nQAcceptButtonObj = nQAcceptButton = accept.handle();
    accept.setActive(false);
    GameObject& collect = kit::captionButton(w, "nQGetAwardButtonObj", "nQGetAwardButtonText", "",
                                             at(Anchor::BottomRight, {-350, 30}, {300, 90}));
    nQGetAwardButtonObj = nQGetAwardButton = collect.handle();
    collect.setActive(false);
    GameObject& hi = kit::captionButton(w, "newQuestHiObj", "newQuestHiText", "",
                                        at(Anchor::BottomLeft, {30, 30}, {300, 90}));
    newQuestHiObj = newQuestHiButton = hi.handle();
    hi.setActive(false);
    nQCloseButton =
        kit::captionButton(w, "nQCloseButton", "nQCloseButtonText", "X",
                           at(Anchor::TopRight, {-10, -10}, {70, 70}), game::palette::kRefuse)
            .handle();
}

void NpcQuestDialog::bindEvents(game::EventBinder& b) {
    b.bind("newQuest", [this](const Json* d) { newQuestWindowStruct(d); });
}

void NpcQuestDialog::run(game::Hook hook, float dt) {
    if (hook == game::Hook::QuestTypewriter) return typeStep(dt);
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // Accepting sends the task and hides the dialog at once, without the two presses of
    // closeDialog. Collecting only sends its task and leaves the dialog open.
    game::onClick(nQAcceptButton, c.withClickSound([this] {
        naccept();
        game::show(nQPanel, false);
    }));
    game::onClick(nQGetAwardButton, c.withClickSound([this] { nreward(); }));
    game::onClick(nQCloseButton, c.withClickSound([this] { closeDialog(); }));
    game::onClick(newQuestHiButton, c.withClickSound([this] { game::show(nQPanel, false); }));
}

void NpcQuestDialog::naccept() {
    controller().callTask("naccept");
}

void NpcQuestDialog::nreward() {
    controller().callTask("nreward");
}

void NpcQuestDialog::newQuestWindowStruct(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warningWith(
            [&] { return "[quests] \"newQuest\" that is no object: " + previewJson(*data, 80); });
        return;
    }
    // A missing id gives an empty optional, which does not equal 0, so only an explicit 0 writes
    // the setting.
    if (getInt(*data, "id") == 0) controller().settings().setInt("npc", 1);
    game::show(newQuestHiObj, has(*data, "hi"));
    // Both buttons start hidden for each message. The loop below shows one when its key is
    // present, whatever the value.
    game::show(nQAcceptButtonObj, false);
    game::show(nQGetAwardButtonObj, false);
    game::setText(nQTaskText, "");
    game::setText(nQQuestText, "");
    nqTaskTextValue = TypedText();
    // At -1 the next typing step clears the label before the first character.
    nqTaskTextIndex = -1;
    nqTaskAnimate = true;
    // Without this the new awards would be added after those of the previous dialog.
    if (GameObject* list = nQRewardList.get()) controller().engine().destroyChildren(*list);

    const game::Language l = controller().currentLanguage();
    for (const auto& [key, value] : data->items()) {
        if (key == "award") {
            drawAwards(value);
        } else if (key == "name" || key == "text" || key == "task") {
            std::optional<std::string> t = localizedText(value, l, "\"newQuest\" \"" + key + "\"");
            if (!t) continue;
            if (key == "name") {
                game::setText(nQNpcName, std::move(*t));
            } else if (key == "task") {
                game::setText(nQTaskText, std::move(*t));
            } else {
                // Two forms of the same text are kept. "Hi<br>you" is typed from "Hi |you " but
                // shown as "Hi", a line break and "you" when the player skips the typing.
                nqTaskTextValue = TypedText(wrapQuestText(*t));
                nqTaskTextValue2 = withLineBreaks(*t);
            }
        } else if (key == "accept") {
            game::show(nQAcceptButtonObj, true);
        } else if (key == "reward") {
            game::show(nQGetAwardButtonObj, true);
        }
    }
    // Shown last, when the texts, awards and buttons are in place.
    game::show(nQPanel, true);
}

void NpcQuestDialog::drawAwards(const Json& awards) {
    if (!awards.is_array()) {
        log::warningWith([&] {
            return "[quests] \"newQuest\": \"award\" is no list: " + previewJson(awards, 80);
        });
        return;
    }
    GameObject* list = nQRewardList.get();
    if (!list) return;
    for (const Json& r : awards) {
        std::optional<std::string> type = getString(r, "t");
        // An award without a text "t" is skipped and the others are still drawn.
        if (!type) continue;
        GameObject* row = controller().engine().instantiate(kRewardRowTemplate, list);
        // Every row comes from the same template, so a failure ends the drawing.
        if (!row) return;
        game::showItemOnly(controller(), row->child(0), awardRecord(r, std::move(*type)));
    }
}

void NpcQuestDialog::typeStep(float dt) {
    // The timer is reset, not carried over, so a long tick still types at most one character. With
    // ticks of 0.02 the pause of 0.03 falls to 0.01, then to -0.01, and every second tick types.
    targetNqTask -= dt;
    if (targetNqTask > 0) return;
    targetNqTask = kTypingPause;
    if (!game::isShown(nQPanel) || !nqTaskAnimate) return;
    if (nqTaskTextIndex == -1) {
        game::setText(nQQuestText, "");
        nqTaskTextIndex = 0;
        return;
    }
    const std::optional<TypedText::Character> ch = nqTaskTextValue.at(nqTaskTextIndex);
    // No character starts at the end of the text, so a finished text stays as it is while the hook
    // keeps ticking.
    if (!ch) return;
    const bool lineBreak = ch->utf8 == "|" || ch->utf8 == "_";
    // The label itself holds what has been typed so far; other code that changes it in mid-typing
    // would change the result.
    game::setText(nQQuestText, game::textOf(nQQuestText) + (lineBreak ? "\r\n" : ch->utf8));
    if (GameObject* s = newQuestTextScrollRect.get())
        if (auto* scroll = s->get<ui::ScrollRect>()) scroll->setVerticalNormalizedPosition(0);
    // Moves by 2 after a surrogate pair. A step of 1 would land on its second half, where at finds
    // nothing, and the typing would stop there.
    nqTaskTextIndex += ch->units;
}

void NpcQuestDialog::closeDialog() {
    nqTaskAnimate = false;
    // With 8 units and the position at 3, the first press jumps to 8 and shows the whole text. The
    // second press finds 8 not below 8 and hides the dialog.
    if (nqTaskTextIndex < nqTaskTextValue.length()) {
        nqTaskTextIndex = nqTaskTextValue.length();
        game::setText(nQQuestText, nqTaskTextValue2);
    } else {
        game::show(nQPanel, false);
    }
}

}  // namespace rot::activities
