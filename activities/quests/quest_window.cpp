/*
 * Fills and shows a dialog from the "quest" event. buildViews makes the window and keeps handles
 * to its parts, run ties both buttons at the Bindings hook, and QuestWindowStruct writes the texts
 * in the player's language. The state lives in the window's objects, so a text that an event does
 * not bring stays as it was last set.
 */
#include "activities/quests/quest_window.h"

#include "activities/quests/dialog_kit.h"
#include "activities/quests/dialog_text.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"

namespace rot::activities {

using ui::Anchor;
using ui::at;

void QuestWindow::buildViews(GameObject& panels) {
    GameObject& w = kit::window(panels, "questWindow", {1000, 500});
    questWindow = w.handle();
    questTitleText =
        kit::text(w, "questTitleText", 40, at(Anchor::Top, {0, -20}, {900, 60}), ui::Align::Center)
            .handle();
    questContentText =
        kit::text(w, "questContentText", 28, at(Anchor::Top, {0, -100}, {900, 260})).handle();
    GameObject& action =
        kit::captionButton(w, "questButtonObj", "questButtonText", "",
                           at(Anchor::Bottom, {0, 30}, {420, 90}), game::palette::kAccept);
    questButtonObj = action.handle();
    // Kept apart from the button, since QuestWindowStruct changes the caption and the button's
    // visibility separately.
    questButtonText = action.child(0)->handle();
    action.setActive(false);
    questCloseButton =
        kit::captionButton(w, "questCloseButton", "questCloseButtonText", "X",
                           at(Anchor::TopRight, {-10, -10}, {70, 70}), game::palette::kRefuse)
            .handle();
}

void QuestWindow::bindEvents(game::EventBinder& b) {
    b.bind("quest", [this](const Json* d) { QuestWindowStruct(d); });
}

void QuestWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::onClick(questButtonObj, c.withClickSound([this] {
        questButtonPressed();
        game::show(questWindow, false);
    }));
    game::onClick(questCloseButton, c.withClickSound([this] {
        game::show(questWindow, false);
        game::show(questButtonObj, false);
    }));
}

void QuestWindow::questButtonPressed() {
    controller().callTask("questButton");
}

void QuestWindow::QuestWindowStruct(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warningWith(
            [&] { return "[quests] \"quest\" that is no object: " + previewJson(*data, 80); });
        return;
    }
    // Hidden first, so an event without "button" does not show the one from the quest before.
    game::show(questButtonObj, false);
    const game::Language l = controller().currentLanguage();
    for (const auto& [key, pair] : data->items()) {
        // Other keys are passed over without a warning.
        if (key != "title" && key != "content" && key != "button") continue;
        std::optional<std::string> t = localizedText(pair, l, "\"quest\" \"" + key + "\"");
        if (key == "button") {
            // The key alone brings the button up; if its text cannot be read, the old caption
            // stays.
            game::show(questButtonObj, true);
            if (t) game::setText(questButtonText, std::move(*t));
        } else if (t) {
            // Only the content goes through withLineBreaks; the title is set as it came.
            game::setText(key == "title" ? questTitleText : questContentText,
                          key == "title" ? std::move(*t) : withLineBreaks(*t));
        }
    }
    // Shown last, once the texts are in place.
    game::show(questWindow, true);
}

}  // namespace rot::activities
