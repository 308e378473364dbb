/*
 * Puts a quiz question on screen and returns the player's choice. buildViews makes the hidden
 * window with Russian texts, captchaJson fills and opens it for each "captcha" message, and answer
 * sends the choice and hides it again. The views are reused from one quiz to the next, so what a
 * message leaves out keeps its earlier content.
 */
#include "activities/tips/quiz_window.h"

#include <string>

#include "activities/tips/tips_item.h"
#include "game/requests.h"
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

void QuizWindow::buildViews(GameObject& panels) {
    GameObject& win = hidden(ui::panel(panels, "newCaptchaPanel",
                                       at(Anchor::Center, {0, 0}, {900, 640}), palette::kWindow));
    newCaptchaPanel = h(win);
    // The layout's own Russian texts; English replaces them.
    newCaptchaTitle = game::views::text(win, "newCaptchaTitle", "Внезапная викторина", 40,
                                        ui::Align::Center, at(Anchor::Top, {0, -24}, {820, 60}));
    newCaptchaText1 =
        game::views::text(win, "newCaptchaText1",
                          "(При неверном ответе вы не будете получать опыт в течение 10 минут.)",
                          24, ui::Align::Center, at(Anchor::Top, {0, -90}, {820, 70}));
    GameObject& holder =
        ui::panel(win, "newCaptchaItemHolder", at(Anchor::Top, {0, -170}, {170, 170}));
    // If no slot could be made, the handle stays empty and the rest of the window is still built.
    if (game::ItemSlot* slot = game::makeItemSlot(holder, "newCaptchaItemSlot", ui::fill()))
        newCaptchaItemSlot = h(*slot);
    newCaptchaText2 = game::views::text(win, "newCaptchaText2", "Сколько ресурсов в слоте?", 32,
                                        ui::Align::Center, at(Anchor::Top, {0, -360}, {820, 56}));
    // Object names count from 1 and the arrays from 0: k = 0 is "newCaptchaButton1". The centres
    // lie at -318, -106, 106 and 318, so the row is centred, with gaps of 22 between buttons 190
    // wide.
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        newCaptchaButton[k] =
            game::views::captioned(win, "newCaptchaButton" + n, "newCaptchaButtonText" + n,
                                   at(Anchor::Bottom, {-318.0f + 212.0f * k, 40}, {190, 100}),
                                   palette::kGold, &newCaptchaButtonText[k], 40);
    }
}

void QuizWindow::bindEvents(game::EventBinder& b) {
    b.bind("captcha", [this](const Json* d) { captchaJson(d); });
}

// While disconnected nothing is sent and the window stays open, so the player can tap again later.
// The click sound plays in both cases.
void QuizWindow::answer(int k) {
    game::TestSocketIO& c = controller();
    if (c.connection.isConnected) {
        c.emit(game::kTaskValueEvent, game::taskValueMessage(k, "captcha"));
        game::show(newCaptchaPanel, false);
    }
    c.playClickSound();
}

void QuizWindow::captchaJson(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    game::TestSocketIO& c = controller();
    game::show(newCaptchaPanel, true);
    // The flag keeps later messages from binding the buttons again. Each handler holds its own
    // copy of k and passes k + 1, so the third button answers 3 whatever number it shows.
    if (!captchaButtonsInit) {
        for (int k = 0; k < 4; ++k)
            game::onClick(newCaptchaButton[k], [this, k] { answer(k + 1); });
        captchaButtonsInit = true;
    }
    // Each answer is read on its own: a missing key leaves the button's text alone, and a value
    // that is not a number does the same but is logged.
    for (int k = 0; k < 4; ++k) {
        const std::string key = std::to_string(k + 1);
        if (!has(d, key)) continue;
        if (const std::optional<int32_t> v = getInt(d, key))
            game::setText(newCaptchaButtonText[k], std::to_string(*v));
        else
            log::warningWith([&] {
                return "[quiz] answer \"" + key + "\" is not a number: " + previewJson(d[key], 40);
            });
    }
    tips::drawTypeAndAmount(c, newCaptchaItemSlot, getObject(d, "i"), "the quiz's \"i\"");
    // Checked with every message, so a switch to English since the last quiz takes effect here.
    if (c.language.currentLang == "EN") {
        game::setText(newCaptchaTitle, "Surprise quiz");
        game::setText(newCaptchaText1,
                      "(In case of incorrect answer, you won't be earing EXP for 10 minutes.)");
        game::setText(newCaptchaText2, "How many resources are in the slot?");
    }
}

}  // namespace rot::activities
