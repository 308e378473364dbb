/*
 * Asks the server for tips and shows the one it sends back. A tap on the open, Next or Back button
 * goes through getAdvise, which sends a task and changes nothing on screen. The window opens only
 * when an "advise" message reaches advise, which also writes the texts in the current language.
 * Closing just hides the holder, so the views and the last tip stay in place for the next opening.
 */
#include "activities/tips/advise_window.h"

#include <algorithm>

#include "game/server_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/views/window_parts.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace rot::activities {

using game::byLanguage;
using game::views::h;
using game::views::hidden;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

// The backslashes go first, so a tag split by one is still found: "a<\br>b" becomes "a<br>b" and
// then two lines. A backslash followed by n leaves a plain "n", not a line break.
std::string adviseText(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
    return game::withLineBreaks(std::move(text));
}

void AdviseWindow::buildViews(GameObject& panels) {
    AdviseOpen = h(ui::imageButton(panels, "AdviseOpen", "advise",
                                   at(Anchor::TopLeft, {260, -120}, {100, 100})));
    // The holder fills the screen and carries both the dimmed backdrop and the window, so showing
    // or hiding this one object switches them together.
    GameObject& holder = hidden(ui::panel(panels, "AdvisePanel", ui::fill()));
    AdvisePanel = h(holder);
    // Added before the window, so that the window lies over it and only the area around the window
    // is left to tap.
    AdvisePanelCloseBackground =
        h(ui::imageButton(holder, "AdvisePanelCloseBackground", "", ui::fill(), palette::kDim));
    GameObject& win = ui::panel(holder, "AdviseWindow", at(Anchor::Center, {0, 0}, {1000, 600}),
                                palette::kWindow);
    AdvisePanelTitle = game::views::text(win, "AdvisePanelTitle", "", 44, ui::Align::Center,
                                         at(Anchor::Top, {0, -24}, {900, 64}));
    AdvisePanelText = game::views::text(win, "AdvisePanelText", "", 30, ui::Align::TopLeft,
                                        at(Anchor::Top, {0, -110}, {900, 320}));
    AdvisePanelNavigate = game::views::text(win, "AdvisePanelNavigate", "", 30, ui::Align::Right,
                                            at(Anchor::Bottom, {-180, 50}, {400, 80}));
    AdvisePanelBack =
        game::views::captioned(win, "AdvisePanelBack", "AdvisePanelBackText",
                               at(Anchor::Bottom, {110, 50}, {140, 80}), palette::kGold);
    AdvisePanelNext =
        game::views::captioned(win, "AdvisePanelNext", "AdvisePanelNextText",
                               at(Anchor::Bottom, {270, 50}, {140, 80}), palette::kGold);
    // Relies on captioned having made the label the first child of its button. The arrows are the
    // same in both languages, so they are set once here and not in advise.
    game::setText(h(*AdvisePanelBack->child(0)), "<");
    game::setText(h(*AdvisePanelNext->child(0)), ">");
}

void AdviseWindow::bindEvents(game::EventBinder& b) {
    b.bind("advise", [this](const Json* d) { advise(d); });
}

// The clicks are bound at the Bindings hook, when the handles from buildViews are filled; other
// hooks do nothing here.
void AdviseWindow::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::onClick(AdviseOpen, c.withClickSound([this] { getAdvise("get"); }));
    game::onClick(AdvisePanelNext, c.withClickSound([this] { getAdvise("next"); }));
    game::onClick(AdvisePanelBack, c.withClickSound([this] { getAdvise("back"); }));
    game::onClick(AdvisePanelCloseBackground,
                  c.withClickSound([this] { game::show(AdvisePanel, false); }));
}

void AdviseWindow::getAdvise(std::string_view type) {
    if (type == "get") controller().callTask("getAdvise");
    if (type == "next") controller().callTask("nextAdvise");
    if (type == "back") controller().callTask("backAdvise");
}

// A null message is ignored before anything changes; any other one closes the menu and opens the
// window, even if it turns out to carry no tip.
void AdviseWindow::advise(const Json* data) {
    if (!data) return;
    game::TestSocketIO& c = controller();
    c.dialogs().closeMenu();
    game::show(AdvisePanel, true);
    const game::Language l = c.currentLanguage();
    // Written with each message, so a change of language shows from the next tip on.
    game::setText(AdvisePanelTitle, byLanguage(l, "Tips", "Советы"));
    game::setText(AdvisePanelNavigate, byLanguage(l, "Other tips:", "Другие советы:"));
    // Without a text the window keeps the tip it had, or stays empty if there was none yet, and
    // the log gets the start of the message.
    if (const std::optional<std::string> text = getString(*data, "text"))
        game::setText(AdvisePanelText, adviseText(*text));
    else
        log::warningWith(
            [&] { return "[tips] \"advise\" carries no text: " + previewJson(*data, 80); });
}

}  // namespace rot::activities
