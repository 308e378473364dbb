// The characters window's layout, its two row templates and the captions set at start-up.
#include <string>

#include "activities/activity_views.h"
#include "activities/characters/characters_window.h"
#include "game/components/button_with_id.h"
#include "game/views/palette.h"
#include "game/views/view_handles.h"
#include "platform/core/engine.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

namespace {

using game::Caption;
using game::views::h;
using game::views::hidden;
using ui::Align;
using ui::Anchor;
using ui::at;
using namespace views;

// The first field is the name a label gets in the building code below, followed by the English and
// the Russian text. Most of those labels are built empty, so a label renamed there has to be
// renamed here as well.
constexpr Caption kCaptions[] = {
    {"newCharsListTitle", "SELECT A SURVIVOR", "ВЫБЕРИТЕ ПЕРСОНАЖА"},
    {"newCharsListInfo",
     "Upgrade your survivors by completing daily tasks.\nTap on any survivor to learn more.",
     "Прокачивайте персонажей, выполняя ежедневные задания.\nНажмите на любого персонажа, чтобы "
     "узнать подробности."},
    {"newCharsBackTitle", "Back to survivors", "Назад к персонажам"},
    {"newCharsBonusesTitle", "Current bonuses:", "Текущие бонусы:"},
    {"newCharsActivateTitle", "SELECT", "ВЫБРАТЬ"},
    {"newCharsActivatedTitle", "SELECTED", "ВЫБРАНО"},
    {"newCharsLvlZeroTitle", "Need 1 level to choose this survivor",
     "Нужен 1 уровень для выбора персонажа"},
    {"newCharsNoDailyTaskText", "You need at least 1 level of survivor to complete a daily task.",
     "Чтобы выполнять ежедневное задание, требуется хотя бы 1 уровень персонажа."},
    {"newCharsDailyTaskTimerTitle",
     "Time left until the next task:", "До следующего задания осталось:"},
    // The openers' own captions.
    {"openCharButtonText", "Survivors", "Персонажи"},
    {"openContracts2Text", "Contracts", "Контракты"},
};

// Four columns take 4 * 330 + 3 * 20 = 1380 of the list's 1420 width, and two lines take 2 * 280 +
// 20 = 580, its full height. A third line would not fit.
constexpr Vec2 kRowSize{330, 280};
constexpr float kBarWidth = 230;

// Registers how the two kinds of rows are made. The content panels built later start empty, and
// rows for them come from these templates by name.
void registerRowTemplates(Engine& engine) {
    // A bonus is one line of text.
    engine.registerTemplate(kBonusRowTemplate, [](Engine& e) -> GameObject& {
        GameObject& row = e.create(kBonusRowTemplate);
        ui::place(row, at(Anchor::TopLeft, {0, 0}, {560, 40}));
        // The row sits in a layout group, which takes its height from this element.
        row.add<ui::LayoutElement>().preferredHeight = 40;
        // The label is on the row object itself, not on a child, so text() cannot make it and its
        // settings are repeated here.
        ui::Label& l = row.add<ui::Label>();
        l.setFontSize(26);
        l.color = kCaption;
        l.raycastTarget = false;
        return row;
    });
    // A level reward: two marks, the level, and the reward's name over its description.
    engine.registerTemplate(kLevelRowTemplate, [](Engine& e) -> GameObject& {
        GameObject& row = e.create(kLevelRowTemplate);
        ui::place(row, at(Anchor::TopLeft, {0, 0}, {560, 96}));
        row.add<ui::LayoutElement>().preferredHeight = 96;
        ui::image(row, "mark", "", at(Anchor::Left, {0, 0}, {8, 84})).raycastTarget = false;
        ui::image(row, "line", "", at(Anchor::Bottom, {0, 0}, {560, 2})).raycastTarget = false;
        text(row, "level", 22, at(Anchor::Left, {16, 0}, {176, 84}), Align::Left).bold = true;
        // The level's text ends at 16 + 176 = 192, so the reward starts just past it at 196 and
        // ends at 556, inside the row's 560.
        GameObject& reward = ui::panel(row, "reward", at(Anchor::Left, {196, 0}, {360, 90}));
        text(reward, "name", 24, at(Anchor::Top, {0, 0}, {360, 34}), Align::Left).bold = true;
        // Starts under the 34 high name and ends at 36 + 54 = 90, the full height of the reward
        // panel.
        text(reward, "description", 21, at(Anchor::Top, {0, -36}, {360, 54}));
        return row;
    });
}

// A list button that also carries the row's buttonWithID.
GameObject& listButton(GameObject& parent, std::string name, const ui::Placement& place,
                       Color colour) {
    GameObject& b = ui::imageButton(parent, std::move(name), "", place, colour).gameObject();
    // The component is added without an id, so one has to be set before a tap can tell which row
    // it belongs to.
    b.add<game::buttonWithID>();
    return b;
}

// A bar: the background (child 0 of nothing else) with its fill from the left and its text.
GameObject& bar(GameObject& parent, std::string name, std::string fillName, std::string textName,
                const ui::Placement& place, float width, bool raw) {
    // The fill is as high as the bar and starts at its full width. It is anchored on the left, so
    // a smaller width shortens it from the right end.
    const float height = place.size.y;
    GameObject& back = raw ? ui::rawImage(parent, std::move(name), "", place).gameObject()
                           : ui::image(parent, std::move(name), "", place).gameObject();
    // Both picture kinds are reached through their common base here. The bar must not catch taps,
    // because in the list it lies on top of a row that is itself a button.
    back.get<ui::Graphic>()->raycastTarget = false;
    GameObject& fill =
        raw ? ui::rawImage(back, std::move(fillName), "", at(Anchor::Left, {0, 0}, {width, height}))
                  .gameObject()
            : ui::image(back, std::move(fillName), "", at(Anchor::Left, {0, 0}, {width, height}))
                  .gameObject();
    fill.get<ui::Graphic>()->raycastTarget = false;
    // Added after the fill, so the text is drawn over it and becomes child 1, the index by which
    // buildPage() picks it up.
    text(back, std::move(textName), 22, ui::fill(), Align::Center).color = kWhiteText;
    return back;
}

}  // namespace

std::span<const Caption> CharactersWindow::captions() const {
    return kCaptions;
}

void CharactersWindow::buildViews(GameObject& panels) {
    // Comes first, so that the templates are there before a row can be asked for.
    registerRowTemplates(panels.engine());
    GameObject& window = hidden(windowPanel(panels, "newCharsObj", {1560, 860}, {0, 50}));
    newCharsObj = h(window);
    buildList(window);
    buildPage(window);
    // Made after the list and the page, so that their panels do not cover it.
    newCharsClose = h(closeButton(window, "newCharsClose"));

    // The text given here is only the starting one; kCaptions has an entry for this label in both
    // languages.
    openCharButton = h(menuOpener(panels, "openCharButton", "openCharButtonText", "Персонажи",
                                  game::views::MenuRow::Characters, openerHolder_));
}

// Builds the view the window starts with: its three parts stay visible, while those of buildPage()
// start hidden. The two sets are kept in listParts and pageParts, so one can be swapped for the
// other as a whole.
void CharactersWindow::buildList(GameObject& window) {
    GameObject& title = ui::panel(window, "newCharsList1", at(Anchor::Top, {0, -24}, {1300, 70}));
    text(title, "newCharsListTitle", 44, ui::fill(), Align::Center).bold = true;
    listParts[0] = h(title);

    // Starts 10 below the title, which ends at 24 + 70 = 94, and ends at 104 + 580 = 684. The info
    // strip begins at 860 - 14 - 130 = 716, so the two do not touch.
    GameObject& list = ui::panel(window, "newCharsList2", at(Anchor::Top, {0, -104}, {1420, 580}));
    auto& grid = list.add<ui::GridLayoutGroup>();
    grid.cellSize = kRowSize;
    grid.spacing = {20, 20};
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.childAlignment = Align::Top;
    listParts[1] = h(list);
    // Index k ties together the row, its entry in charTable and its portrait, so the tables have
    // to keep the same order and be at least as long as `rows`.
    for (size_t k = 0; k < rows.size(); ++k) {
        const game::CharRow& c = game::charTable[k];
        GameObject& row = listButton(list, "newCharsElem" + std::string(c.key),
                                     at(Anchor::Center, {0, 0}, kRowSize), kArea);
        // 0: the portrait, 1: the name, 2: the level block.
        ui::image(row, "portrait", std::string(game::characterPartraits[k]),
                  at(Anchor::Top, {0, -10}, {150, 150}))
            .raycastTarget = false;
        ui::Label& name =
            text(row, "name", 28, at(Anchor::Top, {0, -164}, {310, 44}), Align::Center);
        name.bold = true;
        // A long name is made smaller to fit its 310 by 44 box.
        name.bestFit = true;
        GameObject& level = ui::panel(row, "level", at(Anchor::Bottom, {0, 10}, {310, 56}));
        // The bar starts past the 56 wide badge and ends at 70 + 230 = 300, inside the level
        // block's 310.
        bar(level, "expBar", "expFill", "expText", at(Anchor::Left, {70, 0}, {kBarWidth, 36}),
            kBarWidth, true);
        GameObject& badge = ui::panel(level, "levelBadge", at(Anchor::Left, {0, 0}, {56, 56}),
                                      game::palette::kGold);
        // A coloured panel carries an image, which would otherwise catch taps meant for the row.
        badge.get<ui::Image>()->raycastTarget = false;
        text(badge, "levelNumber", 28, ui::fill(), Align::Center).bold = true;
        rows[k] = h(row);
    }

    GameObject& info = ui::panel(window, "newCharsList3", at(Anchor::Bottom, {0, 14}, {1420, 130}));
    text(info, "newCharsListInfo", 26, at(Anchor::Left, {0, 0}, {840, 120}), Align::Left);
    openContracts2 = h(captionButton(info, "openContracts2", "openContracts2Text", "Контракты",
                                     at(Anchor::Left, {880, 0}, {340, 96})));
    listParts[2] = h(info);
}

void CharactersWindow::buildPage(GameObject& window) {
    // The character: picture, name, level and its bar, the way back.
    GameObject& left =
        hidden(ui::panel(window, "newCharsList4", at(Anchor::TopLeft, {30, -30}, {480, 800})));
    pageParts[0] = h(left);
    GameObject& glow =
        ui::image(left, "newCharsGlowChar", "newCharsGlow", at(Anchor::Top, {0, -20}, {460, 460}))
            .gameObject();
    glow.get<ui::Image>()->raycastTarget = false;
    newCharsGlowChar = h(glow);
    Engine& engine = window.engine();
    // The pictures cover the characters of charTable first and then the unselectable ones: k =
    // kCharCount takes entry 0 of the second table. A picture is found later by the same
    // numbering, so the order of both tables matters.
    for (int k = 0; k < kBigPictures; ++k) {
        const std::string key =
            k < game::kCharCount ? std::string(game::charTable[static_cast<size_t>(k)].key)
                                 : std::string(game::kUnselectableCharKeys[k - game::kCharCount]);
        // All the big pictures lie on the same spot and start hidden, so showing a character means
        // hiding the one shown before.
        GameObject& big =
            hidden(ui::panel(left, "newCharsBig" + key, at(Anchor::Top, {0, -60}, {380, 400})));
        // The template's name ends in the character's key, so each key in either table needs a
        // template of that name. The new object hangs under `big` and is shown and hidden with it.
        engine.instantiate("charPrefab" + key, &big);
        bigPictures[static_cast<size_t>(k)] = h(big);
    }
    newCharsCharName =
        h(text(left, "newCharsCharName", 40, at(Anchor::Top, {0, -490}, {470, 56}), Align::Center));
    newCharsCharName.get()->get<ui::Label>()->bold = true;
    newCharsLevelValue = h(
        text(left, "newCharsLevelValue", 30, at(Anchor::Top, {0, -550}, {470, 44}), Align::Center));
    GameObject& lvlBar = bar(left, "newCharsLvlBar", "newCharsLvlBarInside", "newCharsLvlBarValue",
                             at(Anchor::Top, {0, -608}, {400, 40}), 400, false);
    newCharsLvlBar = h(lvlBar);
    // bar() makes the fill first and the text second, so these are children 0 and 1.
    newCharsLvlBarInside = h(*lvlBar.child(0));
    newCharsLvlBarValue = h(*lvlBar.child(1));
    // The way back is a list button because it carries a buttonWithID like the rows.
    GameObject& back = listButton(left, "newCharsBack", at(Anchor::Bottom, {0, 10}, {440, 84}),
                                  game::palette::kGold);
    text(back, "newCharsBackTitle", 28, ui::fill(6), Align::Center).color = kCaption;
    newCharsBack = h(back);

    // The description across the top.
    GameObject& desc = hidden(
        ui::panel(window, "charDescription", at(Anchor::TopLeft, {540, -30}, {990, 170}), kArea));
    // Hidden like the page's parts but not one of pageParts, so it has to be shown and hidden on
    // its own.
    charDescription = h(desc);
    charDescriptionText = h(text(desc, "charDescriptionText", 24, ui::fill(12)));

    // The bonuses over the level rewards.
    GameObject& middle =
        hidden(ui::panel(window, "newCharsList5", at(Anchor::TopLeft, {540, -216}, {580, 620})));
    pageParts[1] = h(middle);
    GameObject& bonusTitle =
        ui::panel(middle, "newCharsBonusesTitleObj", at(Anchor::Top, {0, 0}, {580, 44}));
    text(bonusTitle, "newCharsBonusesTitle", 28, ui::fill(), Align::Left).bold = true;
    newCharsBonusesTitleObj = h(bonusTitle);
    GameObject& bonuses =
        ui::panel(middle, "newCharsBonusesContent", at(Anchor::Top, {10, -48}, {560, 170}));
    auto& column = bonuses.add<ui::VerticalLayoutGroup>();
    // Rows keep their own height of 40 instead of being stretched over the panel; without spacing,
    // four of them take 160 of its 170.
    column.childForceExpandHeight = false;
    newCharsBonusesContent = h(bonuses);
    // The scroll area is 390 high from the bottom of the 620 high column, so it starts at 230,
    // below the bonuses, which end at 48 + 170 = 218.
    ui::ScrollList levels =
        ui::scrollList(middle, "newCharsLvlsScroll", at(Anchor::Bottom, {0, 0}, {580, 390}), 6);
    // The background is made after the scroll list's own children, so it is moved to the front of
    // the child order, where it is drawn behind the rows.
    ui::panel(levels.scroll.gameObject(), "newCharsLvlsBack", ui::fill(), kArea)
        .setAsFirstSibling();
    levels.content.setName("newCharsLvlsContent");
    newCharsLvlsContent = h(levels.content);

    // The daily task and the select button.
    GameObject& right =
        hidden(ui::panel(window, "newCharsList6", at(Anchor::TopRight, {-30, -216}, {390, 620})));
    // The right column spans 1140 to 1530 of the 1560 wide window, clear of the middle one, which
    // ends at 540 + 580 = 1120. Both start at 216, under the description's end at 200.
    pageParts[2] = h(right);
    buildDailyTask(right);
    GameObject& activate = listButton(right, "newCharsActivateButtonObj",
                                      at(Anchor::Bottom, {0, 10}, {380, 96}), kAccept);
    text(activate, "newCharsActivateTitle", 34, ui::fill(6), Align::Center).bold = true;
    // Both members hold the same object: one name serves for showing it, the other for reaching
    // its id.
    newCharsActivateButtonObj = newCharsActivateButtonWithID = h(hidden(activate));
    // This panel, the select button and the level note below share one spot at the bottom of the
    // column. All three start hidden, and only one at a time can be shown without overlap.
    GameObject& activated = hidden(
        ui::panel(right, "newCharsActivatedObj", at(Anchor::Bottom, {0, 10}, {380, 96}), kArea));
    text(activated, "newCharsActivatedTitle", 34, ui::fill(6), Align::Center).color = kMarkText;
    newCharsActivatedObj = h(activated);
    GameObject& zero = hidden(
        ui::panel(right, "newCharsLvlZeroObj", at(Anchor::Bottom, {0, 10}, {380, 96}), kArea));
    text(zero, "newCharsLvlZeroTitle", 24, ui::fill(8), Align::Center);
    newCharsLvlZeroObj = h(zero);
}

// Builds two panels on the same spot, one for a running task and one for the case without a task.
// Both start hidden, so whoever fills the page chooses between them.
void CharactersWindow::buildDailyTask(GameObject& column) {
    GameObject& task = hidden(
        ui::panel(column, "newCharsDailyTaskObj", at(Anchor::Top, {0, 0}, {390, 300}), kArea));
    newCharsDailyTaskObj = h(task);
    newCharsDailyTaskTitle = h(text(task, "newCharsDailyTaskTitle", 26,
                                    at(Anchor::Top, {0, -10}, {366, 90}), Align::Center));
    newCharsDailyTaskReward = h(text(task, "newCharsDailyTaskReward", 26,
                                     at(Anchor::Top, {0, -104}, {366, 90}), Align::Center));
    GameObject& back = ui::image(task, "newCharsDailyTaskBarBack", "",
                                 at(Anchor::Bottom, {0, 24}, {340, 40}), kDarkBar)
                           .gameObject();
    // As wide as its back and anchored on the left, so its width can stand for the progress: half
    // of a task would be 170 of 340. The value's text comes after it and is drawn on top.
    newCharsDailyTaskBar = h(ui::image(back, "newCharsDailyTaskBar", "",
                                       at(Anchor::Left, {0, 0}, {340, 40}), kBarGreen));
    newCharsDailyTaskValue = h(text(back, "newCharsDailyTaskValue", 22, ui::fill(), Align::Center));

    GameObject& none = hidden(
        ui::panel(column, "newCharsNoDailyTaskObj", at(Anchor::Top, {0, 0}, {390, 300}), kArea));
    newCharsNoDailyTaskObj = h(none);
    // The two messages inside the panel without a task are hidden by themselves too. To show one,
    // both the panel and that message have to be switched on, and the other message off.
    GameObject& zero =
        hidden(ui::panel(none, "newCharsNoDailyTask0Lvl", at(Anchor::Top, {0, -10}, {366, 280})));
    text(zero, "newCharsNoDailyTaskText", 24, ui::fill(), Align::Center);
    newCharsNoDailyTask0Lvl = h(zero);
    GameObject& timer =
        hidden(ui::panel(none, "newCharsDailyTaskTimerObj", at(Anchor::Top, {0, -10}, {366, 280})));
    text(timer, "newCharsDailyTaskTimerTitle", 24, at(Anchor::Top, {0, -30}, {366, 100}),
         Align::Center);
    ui::Label& count = text(timer, "newCharsDailyTaskTimer", 40,
                            at(Anchor::Top, {0, -150}, {366, 60}), Align::Center);
    count.bold = true;
    // The component is added to the label's own object, so the countdown and the text it belongs
    // to live and go together.
    newCharsDailyTaskTimer = &count.gameObject().add<game::timeToText>();
    newCharsDailyTaskTimerObj = h(timer);
}

}  // namespace rot::activities
