/*
 * Draws the running quests on the HUD and lets the player fold them away. The constructor offers
 * the panel as a QuestListView and registers the row template, and buildViews makes the empty list
 * with its fold button. Each "qD" event then goes through questDetails, which fills the rows one
 * by one with drawRow. The stored setting "quests" decides whether the content is unfolded: the
 * QuestList hook applies it and the fold button changes it, both through setQuestListShown.
 */
#include "activities/quests/quest_list_panel.h"

#include <string>

#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using ui::Anchor;
using ui::at;

namespace {

constexpr float kRowHeight = 84;
constexpr int kListedRows = 5;
const Color kDim = Color::rgba8(24, 28, 34, 200);

// The row colour by progress: done, started, not started.
Color progressColor(int done, int needed) {
    // Tested first, so 0 of 0 counts as done; 2 of 5 falls through to the started colour and 0 of
    // 5 to the last one.
    if (done >= needed) return Color::rgba8(28, 255, 0, 120);
    if (done > 0) return Color::rgba8(255, 246, 119, 120);
    return Color::rgba8(255, 255, 255, 50);
}

// Builds the template that questDetails instantiates. The order in which the children are added is
// a contract with drawRow, which finds them by index, the gold frame being child 0.
GameObject& buildQuestRow(Engine& e) {
    GameObject& row = e.create(std::string(kQuestRowTemplate));
    ui::place(row, at(Anchor::TopLeft, {0, 0}, {440, kRowHeight}));
    row.add<ui::Image>().color = progressColor(0, 1);
    row.add<ui::LayoutElement>().preferredHeight = kRowHeight;
    ui::image(row, "QuestElemFrame", "", at(Anchor::Left, {0, 0}, {6, kRowHeight}),
              game::palette::kGold);
    ui::label(row, "QuestElemText", "", 18, ui::Align::Left, at(Anchor::Left, {84, 12}, {262, 52}))
        .raycastTarget = false;
    const ui::Placement slotAt = at(Anchor::Left, {10, 0}, {66, 66});
    // Either branch adds a "QuestElemSlot", so the progress and the button keep the indexes 3 and
    // 4 even where no slot template is registered.
    if (e.hasTemplate(game::kItemSlotTemplate))
        game::makeItemSlot(row, "QuestElemSlot", slotAt);
    else
        ui::panel(row, "QuestElemSlot", slotAt);
    ui::label(row, "QuestElemProgress", "", 20, ui::Align::Left,
              at(Anchor::Left, {84, -26}, {270, 26}))
        .raycastTarget = false;
    ui::Button& go = ui::imageButton(row, "QuestElemButton", "",
                                     at(Anchor::Right, {-8, 0}, {70, 66}), game::palette::kGold);
    ui::label(go.gameObject(), "QuestElemButtonText", ">", 32, ui::Align::Center).raycastTarget =
        false;
    go.gameObject().add<game::buttonWithID>();
    // Hidden until drawRow finds an id "q" to give it.
    go.gameObject().setActive(false);
    return row;
}

}  // namespace

QuestListPanel::QuestListPanel(game::TestSocketIO& controller) : GameModule(controller) {
    controller.provide<const game::QuestListView>(*this);
    controller.engine().registerTemplate(std::string(kQuestRowTemplate), buildQuestRow);
}

void QuestListPanel::buildViews(GameObject& panels) {
    GameObject& list = ui::panel(panels, "OpenQuestObj",
                                 at(Anchor::Left, {10, 120}, {440, kRowHeight * kListedRows}));
    OpenQuestObj = list.handle();
    GameObject& content = ui::panel(list, "QuestListContent", ui::fill(), kDim);
    auto& layout = content.add<ui::VerticalLayoutGroup>();
    layout.spacing = 0;
    layout.childForceExpandWidth = true;
    QuestListContent = content.handle();
    ui::Button& toggle =
        ui::imageButton(list, "OpenQuestContent", "", at(Anchor::TopRight, {60, 0}, {60, 60}),
                        game::palette::kGold);
    OpenQuestContent = toggle.gameObject().handle();
    OpenQuestContentText =
        ui::label(toggle.gameObject(), "OpenQuestContentText", "<", 36, ui::Align::Center)
            .gameObject()
            .handle();
}

void QuestListPanel::bindEvents(game::EventBinder& b) {
    // Bed wars has no quests.
    b.bind("playerAdded", [this](const Json* d) {
        // Changes just the flag that questListShown reports; the content's visibility is left as
        // it is.
        if (d && has(*d, "bedwars")) questsShow = false;
    });
    b.bind("qD", [this](const Json* d) { questDetails(d); });
}

void QuestListPanel::run(game::Hook hook, float) {
    if (hook == game::Hook::Bindings) {
        game::onClick(OpenQuestContent, [this] {
            toggleQuestList();
            controller().playClickSound();
        });
    } else if (hook == game::Hook::QuestList) {
        setQuestListShown(controller().settings().getString("quests").empty());
    }
}

// Sets the content, the arrow and questsShow together so that they agree. The outer OpenQuestObj
// is left alone, or the button to unfold the list again would vanish too.
void QuestListPanel::setQuestListShown(bool shown) {
    game::show(QuestListContent, shown);
    game::setText(OpenQuestContentText, shown ? "<" : ">");
    questsShow = shown;
}

void QuestListPanel::toggleQuestList() {
    // The state is read from the setting and not from questsShow, which "playerAdded" can change
    // without folding the list.
    const bool unfolded = controller().settings().getString("quests").empty();
    controller().settings().setString("quests", unfolded ? "no" : "");
    setQuestListShown(!unfolded);
}

void QuestListPanel::questDetails(const Json* data) {
    if (!data) return;
    GameObject* content = QuestListContent.get();
    const Json* list = getArray(*data, "l");
    if (!list) {
        log::warningWith([&] {
            return "[quests] the quest list needs a list \"l\", the rows stay: " +
                   previewJson(*data, 80);
        });
        return;
    }
    if (!content) return;
    const long long count = static_cast<long long>(list->size());
    // Row k is the next undrawn one even though drawRow may move it to the front: that move only
    // shifts the rows 0 to k - 1, which are drawn already. For quests A, B, C of which A and C
    // have an id, the rows end up as C, A, B.
    for (long long k = 0; k < count; ++k) {
        GameObject* row = content->child(k);
        if (row) {
            row->setActive(true);
        } else {
            // The list is longer than the rows made so far; the new row joins them and is reused
            // by later events.
            row = controller().engine().instantiate(
                kQuestRowTemplate, content, content->worldPosition(), content->worldRotation());
            if (!row) return;
        }
        drawRow(*row, (*list)[static_cast<size_t>(k)]);
    }
    // An empty list hides the whole panel with its fold button, while folding hides just the
    // content.
    game::show(OpenQuestObj, count > 0);
    for (long long k = count; k < static_cast<long long>(content->childCount()); ++k)
        content->child(k)->setActive(false);
}

void QuestListPanel::drawRow(GameObject& row, const Json& quest) {
    if (!quest.is_object())
        log::warningWith([&] {
            return "[quests] \"qD\": a quest that is no object: " + previewJson(quest, 80);
        });
    GameObject* button = row.child(4);
    if (const std::optional<int64_t> q = getId(quest, "q")) {
        row.setAsFirstSibling();
        if (button) {
            button->setActive(true);
            if (auto* b = button->get<game::buttonWithID>())
                b->setID(controller(), *q, "qDt", "", "", "");
        }
    } else {
        if (has(quest, "q"))
            log::warningWith(
                [&] { return "[quests] \"qD\": \"q\" is no id: " + previewJson(quest, 80); });
        // A reused row may still show the button of the quest it held before.
        if (button) button->setActive(false);
    }
    const int done = getInt(quest, "d").value_or(0), needed = getInt(quest, "n").value_or(0);
    game::setColor(row.handle(), progressColor(done, needed));
    if (GameObject* t = row.child(1))
        game::setText(t->handle(), getString(quest, "t").value_or(""));
    // Starts as the empty item, so a reused row does not keep its old item when the quest has no
    // "i".
    game::ItemRecord record = game::ItemRecord::only("empty", -1);
    if (std::optional<std::string> item = getString(quest, "i")) {
        record.type = std::move(*item);
        record.s = 1;
        record.a = 1;
    }
    game::showItemOnly(controller(), row.child(2), record);
    if (GameObject* p = row.child(3))
        game::setText(p->handle(), std::to_string(done) + "/" + std::to_string(needed));
}

}  // namespace rot::activities
