// The skills pages' layout. The tabbed panel and the main menu panel are built after the modules,
// so the pages' contents and the menu's opener are built on holders of their own and move into
// place at start-up.
#include <string>

#include "game/skills/skills_module.h"
#include "game/test_socket_io.h"
#include "game/views/menu_rows.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "game/widgets.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;
using views::h;

constexpr Color kBox = Color::rgba8(36, 42, 52, 230);
using palette::kClear;
constexpr const char* kListHolder = "skillsListPageContent";
constexpr const char* kChoiceHolder = "skillsUpPageContent";
constexpr const char* kOpenerHolder = "openSkillsHolder";

// Returns the same label, so the call can wrap a ui::label expression inside h().
ui::Label& bold(ui::Label& l) {
    l.bold = true;
    return l;
}

// A button with a caption filling it; `captionOut` gets the caption.
GameObject& captionButton(GameObject& parent, const std::string& name,
                          const std::string& captionName, const ui::Placement& where,
                          ObjectHandle& captionOut, Color color = palette::kGold) {
    // The button's own text stays empty. The caption is a separate child with its own name and
    // handle, so its text can be set later without touching the button.
    ui::Button& b = ui::imageButton(parent, name, "", where, color);
    captionOut = h(ui::label(b.gameObject(), captionName, "", 30, ui::Align::Center, ui::fill(8)));
    return b.gameObject();
}

}  // namespace

// Builds both pages and the opener once, hidden and mostly without text, and stores the handles
// that sl(), so(), showRow() and bindButtons() work through. It must therefore run before any of
// them, and before placeViews(), which needs the three holders.
void SkillsModule::buildViews(GameObject& panels) {
    // The list of learnt skills, the points, the reset and its price, all possible skills.
    GameObject& list = views::hidden(ui::panel(panels, kListHolder, ui::fill()));
    listHolder_ = h(list);
    skillsTitle = h(bold(ui::label(list, "skillsTitle", "", 40, ui::Align::Left,
                                   at(Anchor::TopLeft, {60, -40}, {900, 70}))));
    GameObject& lines =
        ui::panel(list, "skillsListBox", at(Anchor::TopLeft, {60, -130}, {900, 720}), kBox);
    skillsList = h(ui::label(lines, "skillsList", "", 30, ui::Align::TopLeft, ui::fill(20)));
    // The right column is laid out by hand: this button starts 130 down and is 110 high, ending at
    // 240, and the reset button starts at 270. Changing one height means shifting everything below
    // it.
    skillsUp = h(captionButton(list, "skillsUp", "skillsUpTitle",
                               at(Anchor::TopRight, {-60, -130}, {520, 110}), skillsUpTitle,
                               palette::kAccept));
    skillsReset = h(captionButton(list, "skillsReset", "skillsResetTitle",
                                  at(Anchor::TopRight, {-60, -270}, {520, 110}), skillsResetTitle,
                                  palette::kRefuse));
    GameObject& price =
        ui::panel(list, "skillsResetPriceBox", at(Anchor::TopRight, {-60, -390}, {520, 60}));
    ui::image(price, "skillsResetPriceIcon", "gems", at(Anchor::Left, {150, 0}, {50, 50}));
    skillsResetPrice = h(ui::label(price, "skillsResetPrice", "", 32, ui::Align::Left,
                                   at(Anchor::Left, {215, 0}, {300, 56})));
    // The caption table in the skills module uses this same caption name, so rename both together.
    allPossibleSkills =
        h(captionButton(list, "allPossibleSkills", "allPossibleSkillsTitle",
                        at(Anchor::TopRight, {-60, -480}, {520, 110}), allPossibleSkillsTitle));

    // The choice of one of three offered skills, and the refresh.
    GameObject& choice = views::hidden(ui::panel(panels, kChoiceHolder, ui::fill()));
    choiceHolder_ = h(choice);
    skillsUpPanelTitle = h(ui::label(choice, "skillsUpPanelTitle", "", 34, ui::Align::Center,
                                     at(Anchor::Top, {0, -30}, {1300, 160})));
    // The height of 430 holds three rows of 135 placed 145 apart: the last starts at 290 and ends
    // at 425.
    GameObject& rows = ui::panel(choice, "skillsListObj", at(Anchor::Top, {0, -210}, {1400, 430}));
    skillsListObj = h(rows);
    // The count must match the size of skup, which so() uses as its limit. Object names count from
    // 1 but the array from 0: k = 0 builds "skillRow1" and "skup1", stored in skup[0], whose click
    // sends index 0.
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        GameObject& row = views::hidden(
            ui::panel(rows, "skillRow" + n,
                      at(Anchor::Top, {0, -145.0f * static_cast<float>(k)}, {1400, 135})));
        // The order of creation matters: showRow() finds the background, name and description by
        // child position 0, 2 and 3, so a new element must be added after the description.
        ui::rawImage(row, "skillRowBackground", "", ui::fill(), skillRarityColor());
        ui::image(row, "skillRowIcon", "skillIcon", at(Anchor::Left, {20, 0}, {95, 95}));
        bold(ui::label(row, "skillRowName", "", 34, ui::Align::Left,
                       at(Anchor::TopLeft, {140, -10}, {1100, 50})));
        // The description starts 62 down, just below the name, which ends at 60, and its 70 units
        // end at 132, inside the row's 135.
        ui::label(row, "skillRowDesc", "", 26, ui::Align::TopLeft,
                  at(Anchor::TopLeft, {140, -62}, {1100, 70}));
        // The whole row takes the tap.
        skup[static_cast<size_t>(k)] = h(ui::imageButton(row, "skup" + n, "", ui::fill(), kClear));
    }
    // Sits 150 above the bottom edge, which clears the refresh button below it, whose top is at
    // 130.
    skillsInfo = h(ui::label(choice, "skillsInfo", "", 28, ui::Align::Center,
                             at(Anchor::Bottom, {0, 150}, {1400, 120})));
    skillsDiscard = h(captionButton(choice, "skillsDiscard", "skillsDiscardTitle",
                                    at(Anchor::Bottom, {0, 30}, {520, 100}), skillsDiscardTitle));

    // The opener, in the main menu panel.
    GameObject& opener =
        views::hidden(ui::panel(panels, kOpenerHolder, views::menuRow(views::MenuRow::Skills)));
    openerHolder_ = h(opener);
    openSkills = h(captionButton(opener, "openSkills", "skillsOpenButtonText", ui::fill(),
                                 skillsOpenButtonText));
}

// The destinations belong to the dialogs and must exist by now, which is why this waits for the
// Bindings hook instead of running in buildViews(). The stored handles are not reassigned, so the
// bindings made next and the later events use the same ones.
void SkillsModule::placeViews() {
    const DialogObjects& d = controller().dialogs().objects();
    moveInto(listHolder_, d.newInterfacePageSkillList);
    moveInto(choiceHolder_, d.newInterfacePageSkillUp);
    moveInto(openerHolder_, d.menuPanel);
}

}  // namespace rot::game
