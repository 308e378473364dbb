#include <string>

#include "game/components/button_with_id.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/leaderboards.h"
#include "game/name_entry.h"
#include "game/test_socket_io.h"
#include "game/views/menu_rows.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/format.h"
#include "platform/core/engine.h"
#include "social/clan/clan_layout.h"
#include "social/clan/clan_page.h"

namespace rot::social::clan {

using game::show;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

constexpr Color kBlock = Color::rgba8(40, 46, 54, 235);
constexpr Color kBarBack = Color::rgba8(16, 18, 22, 255);
constexpr Color kBarFill = Color::rgba8(123, 224, 220);
constexpr Color kNotice = Color::rgba8(70, 52, 20, 235);

// The English captions the page sets itself in English only keep these Russian ones otherwise.
constexpr game::Caption kCaptions[] = {
    {"ClanText", "Clan", "Клан"},
    {"recentClansTitle", "Active clans:", "Активные кланы:"},
    {"recentClansCreateClanTitle", "Create new clan", "Создать новый клан"},
    {"CreateClanTitleText", "Create new clan", "Создание клана"},
    {"newLCancelText", "Cancel", nullptr},
    {"cWStatusText", "Statistics", "Статистика"},
    {"cWRadioText", "Alliance", "Альянс"},
    {"cwLeaderButtonText", "Clan balance", "Баланс клана"},
    {"cWAdviseText", "Tips", "Советы"},
    {"newClanSetRegionButtonText", "Change region", "Сменить регион"},
    {"cwLeaderAdd500GrimcoinText", "Add 500 Grimcoin", "Внести 500 гримкоинов"},
    {"clansQuestsTitle", "Clan tasks", "Задания клана"},
    {"clanWindowRadioText", "Clans whose three alliance switches match yours are your allies.",
     "Кланы, у которых три переключателя альянса совпадают с вашими, — ваши союзники."},
    {"DescriptionText", "Clan description...", "Описание клана..."},
};

constexpr ConfirmText kDeposit{
    "Convert 500 Grimcoin to the clan?", "Перевести 500 Гримкоинов на счет клана?",
    "Are you sure that you want to convert 500 Grimcoin to the clan balance? 500 Grimcoin will be "
    "taken from your account.",
    "Вы уверены, что хотите пополнить баланс клана на 500 Гримкоинов? Со счета вашего персонажа "
    "будет списано 500 Гримкоинов."};
constexpr ConfirmText kCancelNewLeader{
    "Cancel the process of changing the leadership?", "Отменить процесс передачи лидерства?",
    "Are you sure that you want to cancel this process? You won't get 3500 Grimcoin back.",
    "Вы уверены, что хотите отменить процесс? Потраченные 3500 гримкоинов НЕ будут возвращены."};
constexpr ConfirmText kSaveDescription{"Save description?", "Сохранить описание?",
                                       "Do you want to save the description?",
                                       "Вы уверены, что хотите сохранить описание клана?"};

// A row of the list of clans to join: child 0 the block of sign, name, level and online count,
// child 1 the join button with its caption.
GameObject& buildClanListRow(Engine& e) {
    GameObject& row = e.create("recentClansPrefab");
    row.rect().sizeDelta = {1400, 100};
    row.add<ui::LayoutElement>().preferredHeight = 100;
    row.add<ui::Image>().color = kBlock;
    GameObject& block = ui::panel(row, "block", at(Anchor::Left, {10, 0}, {1150, 90}));
    ui::image(block, "sign", "clanSign", at(Anchor::Left, {0, 0}, {80, 80}));
    ui::label(block, "name", "", 34, ui::Align::Left, at(Anchor::Left, {100, 0}, {600, 80}));
    ui::label(block, "level", "", 30, ui::Align::Center, at(Anchor::Left, {0, 0}, {80, 80}));
    ui::label(block, "online", "", 28, ui::Align::Left, at(Anchor::Left, {720, 0}, {420, 80}));
    GameObject& join = captionButton(row, "join", "joinText",
                                     at(Anchor::Right, {-15, 0}, {220, 76}), palette::kAccept);
    join.add<game::buttonWithID>();
    return row;
}

// A clan task row: 0 the text, 1 the reward block with its slot, 2 the progress block (the bar,
// the counter), 3 the mark, 4 the timer block with its countdown label.
GameObject& buildTaskRow(Engine& e) {
    GameObject& row = e.create("clansQuestsPrefab");
    row.rect().sizeDelta = {720, 130};
    row.add<ui::LayoutElement>().preferredHeight = 130;
    row.add<ui::Image>().color = kBlock;
    ui::label(row, "text", "", 28, ui::Align::TopLeft, at(Anchor::TopLeft, {16, -10}, {540, 70}));
    GameObject& reward = ui::panel(row, "reward", at(Anchor::Right, {-12, 0}, {110, 110}));
    game::makeItemSlot(reward, "rewardSlot", ui::fill());
    reward.setActive(false);
    // The bar is 82 units at most; the block is drawn at three times that.
    GameObject& progress =
        ui::panel(row, "progress", at(Anchor::BottomLeft, {16, 12}, {90, 28}), kBarBack);
    progress.transform().localScale = {3, 1.5f, 1};
    ui::panel(progress, "bar", at(Anchor::Left, {4, 0}, {0, 22}), kBarFill);
    ui::label(progress, "counter", "", 16, ui::Align::Center, ui::fill());
    GameObject& mark =
        ui::image(row, "mark", "clanTaskMark", at(Anchor::TopRight, {-130, -10}, {40, 40}))
            .gameObject();
    mark.setActive(false);
    GameObject& timerBlock =
        ui::panel(row, "timer", at(Anchor::BottomRight, {-130, 12}, {160, 36}));
    ui::Label& timer = ui::label(timerBlock, "time", "", 26, ui::Align::Right, ui::fill());
    timer.gameObject().add<game::timeToText>();
    return row;
}

ObjectHandle hidden(GameObject& o) {
    o.setActive(false);
    return o.handle();
}

ObjectHandle captionOf(GameObject& button) {
    return button.child(0)->handle();
}

}  // namespace

void ClanPage::buildViews(GameObject& panels) {
    Engine& e = panels.engine();
    e.registerTemplate("recentClansPrefab", buildClanListRow);
    e.registerTemplate("clansQuestsPrefab", buildTaskRow);

    // The clan button, moved into the main menu once it exists.
    GameObject& opener =
        ui::panel(panels, "clanButtonHolder", game::views::menuRow(game::views::MenuRow::Clan));
    GameObject& button =
        captionButton(opener, "clanButton", "ClanText", ui::fill(), palette::kGold);
    clanButton = button.handle();
    ClanText = captionOf(button);
    buttonHolder_ = hidden(opener);

    // The list of clans to join, moved into its page of the tabbed panel.
    GameObject& list = ui::panel(panels, "recentClansHolder", ui::fill());
    text(list, "recentClansTitle", 40, ui::Align::Left, at(Anchor::TopLeft, {40, -20}, {900, 70}));
    recentClansContent =
        ui::scrollList(list, "recentClansList", at(Anchor::Top, {0, -100}, {1440, 640}), 10)
            .content.handle();
    recentClansCreateClanButton =
        captionButton(list, "recentClansCreateClanButton", "recentClansCreateClanTitle",
                      at(Anchor::Bottom, {0, 25}, {520, 100}), palette::kAccept, 32)
            .handle();
    listHolder_ = hidden(list);

    // The clan page.
    GameObject& page = ui::panel(panels, "ClanPanel", at(Anchor::Center, kPageOffset, kPageSize),
                                 palette::kWindow);
    ClanPanel = page.handle();
    controller().panels.ClanPanel = ClanPanel;
    GameObject& sign =
        ui::image(page, "clanGuildEmblem", "clanSign", at(Anchor::TopLeft, {30, -20}, {110, 110}))
            .gameObject();
    clanGuildEmblem = sign.handle();
    clanLevelText = text(sign, "clanLevelText", 40, ui::Align::Center, ui::fill());
    ClanName =
        text(page, "ClanName", 46, ui::Align::Left, at(Anchor::TopLeft, {160, -20}, {640, 60}));
    newClanRegionText = text(page, "newClanRegionText", 28, ui::Align::Left,
                             at(Anchor::TopLeft, {160, -85}, {380, 40}));
    GameObject& bar =
        ui::panel(page, "clanLvlBar", at(Anchor::TopLeft, {560, -85}, {420, 36}), kBarBack);
    clanLvlLine =
        ui::panel(bar, "clanLvlLine", at(Anchor::Left, {0, 0}, {420, 36}), kBarFill).handle();
    clanLvlText = text(bar, "clanLvlText", 26, ui::Align::Center, ui::fill());
    ClanPanelCloseButton =
        ui::imageButton(page, "ClanPanelCloseButton", "close",
                        at(Anchor::TopRight, {-15, -15}, {80, 80}), palette::kRefuse)
            .gameObject()
            .handle();

    // Left: description, access notice, change of leader, leader controls, menu.
    ui::InputField& description = ui::inputField(page, "ClanDescription", "",
                                                 at(Anchor::TopLeft, {30, -150}, {750, 70}), 0, 28);
    description.placeholder.get()->gameObject().setName("DescriptionText");
    ClanDescription = description.gameObject().handle();
    GameObject& opened =
        ui::panel(page, "openedClan", at(Anchor::TopLeft, {30, -235}, {750, 56}), kNotice);
    openedClanText = text(opened, "openedClanText", 26, ui::Align::Center, ui::fill(6));
    openedClan = hidden(opened);
    GameObject& leaderChange =
        ui::panel(page, "newLObj", at(Anchor::TopLeft, {30, -305}, {750, 140}), kNotice);
    newLText = text(leaderChange, "newLText", 28, ui::Align::TopLeft,
                    at(Anchor::TopLeft, {14, -8}, {480, 80}));
    ui::Label& leaderTime = ui::label(leaderChange, "newLTime", "", 28, ui::Align::Left,
                                      at(Anchor::BottomLeft, {14, 10}, {300, 40}));
    leaderTime.gameObject().add<game::timeToText>();
    newLTime = leaderTime.gameObject().handle();
    GameObject& cancel =
        ui::panel(leaderChange, "newLCancelObj", at(Anchor::Right, {-14, 0}, {220, 80}));
    newLCancel = captionButton(cancel, "newLCancel", "newLCancelText", ui::fill(), palette::kRefuse)
                     .handle();
    game::setText(captionOf(*newLCancel.get()), "Отмена");
    newLCancelObj = cancel.handle();
    newLObj = hidden(leaderChange);

    GameObject& access = ui::panel(page, "openClanObj", at(Anchor::TopLeft, {30, -460}, {365, 80}));
    GameObject& accessButton =
        captionButton(access, "openClanButton", "openClanText", ui::fill(), palette::kGold);
    openClanButton = accessButton.handle();
    openClanText = captionOf(accessButton);
    openClanObj = hidden(access);
    GameObject& region =
        ui::panel(page, "newClanSetRegion", at(Anchor::TopLeft, {415, -460}, {365, 80}));
    newClanSetRegionButton = captionButton(region, "newClanSetRegionButton",
                                           "newClanSetRegionButtonText", ui::fill(), palette::kGold)
                                 .handle();
    newClanSetRegion = hidden(region);

    GameObject& menu = ui::panel(page, "ClanMenu", at(Anchor::TopLeft, {30, -565}, {750, 90}));
    ClanMenu = menu.handle();
    GameObject& rating = captionButton(menu, "ClanMenuOpenRating", "ClanMenuOpenRatingText",
                                       at(Anchor::Left, {0, 0}, {240, 80}), palette::kGold);
    ClanMenuOpenRating = rating.handle();
    ClanMenuOpenRatingText = captionOf(rating);
    game::setText(ClanMenuOpenRatingText, "Рейтинг");
    GameObject& advise = captionButton(menu, "ClanMenuOpenAdvise", "ClanMenuOpenAdviseText",
                                       at(Anchor::Left, {255, 0}, {240, 80}), palette::kGold);
    ClanMenuOpenAdvise = advise.handle();
    ClanMenuOpenAdviseText = captionOf(advise);
    game::setText(ClanMenuOpenAdviseText, "Советы");
    GameObject& allianceEntry =
        ui::panel(menu, "ClanMenuOpenAlianceObj", at(Anchor::Left, {510, 0}, {240, 80}));
    GameObject& allianceButton = captionButton(
        allianceEntry, "AllianceButton", "ClanMenuOpenAlianceText", ui::fill(), palette::kGold);
    AllianceButton = allianceButton.handle();
    ClanMenuOpenAlianceText = captionOf(allianceButton);
    game::setText(ClanMenuOpenAlianceText, "Альянс");
    ClanMenuOpenAlianceObj = hidden(allianceEntry);

    // Right: the clan's tasks, and the notice of those who may not take part.
    text(page, "clansQuestsTitle", 32, ui::Align::Left,
         at(Anchor::TopRight, {-30, -150}, {750, 44}));
    clansQuestsList =
        ui::scrollList(page, "clansQuestsScroll", at(Anchor::TopRight, {-30, -200}, {750, 480}), 8)
            .content.handle();
    GameObject& limit = ui::panel(page, "clanQuestsMaxActiveObj",
                                  at(Anchor::TopRight, {-30, -200}, {750, 480}), kNotice);
    clanQuestsMaxActiveText =
        text(limit, "clanQuestsMaxActiveText", 28, ui::Align::Center, ui::fill(24));
    clanQuestsMaxActiveObj = hidden(limit);

    // The bottom row: the clan window's pages and tips (the member list and the chat add theirs).
    GameObject& status =
        captionButton(page, "cWStatus", "cWStatusText", bottomRowPlace(0), palette::kGold);
    cWStatus = status.handle();
    GameObject& radioEntry = ui::panel(page, "cWRadioObj", bottomRowPlace(1));
    cWRadio =
        captionButton(radioEntry, "cWRadio", "cWRadioText", ui::fill(), palette::kGold).handle();
    cWRadioObj = hidden(radioEntry);
    GameObject& leaderEntry = ui::panel(page, "cwLeaderObj", bottomRowPlace(2));
    cwLeaderButton = captionButton(leaderEntry, "cwLeaderButton", "cwLeaderButtonText", ui::fill(),
                                   palette::kGold)
                         .handle();
    cwLeaderObj = hidden(leaderEntry);
    cWAdvise =
        captionButton(page, "cWAdvise", "cWAdviseText", bottomRowPlace(4), palette::kGold).handle();

    // The clan window over the page, with its three pages.
    GameObject& window = ui::panel(page, "clanWindowPanel", at(Anchor::Center, {0, 0}, {1000, 580}),
                                   Color::rgba8(30, 34, 42, 250));
    clanWindowTitle = text(window, "clanWindowTitle", 40, ui::Align::Center,
                           at(Anchor::Top, {0, -20}, {800, 60}));
    clanWindowPanelClose =
        ui::imageButton(window, "clanWindowPanelClose", "close",
                        at(Anchor::TopRight, {-12, -12}, {70, 70}), palette::kRefuse)
            .gameObject()
            .handle();
    const ui::Placement body = at(Anchor::Stretch, {0, -50}, {-60, -160});
    GameObject& radio = ui::panel(window, "clanWindowRadio", body);
    text(radio, "clanWindowRadioText", 30, ui::Align::Center, ui::fill(20));
    clanWindowRadio = hidden(radio);
    GameObject& stats = ui::panel(window, "clanWindowStatus", body);
    ClanStats = text(stats, "ClanStats", 32, ui::Align::TopLeft, ui::fill(20));
    clanWindowStatus = hidden(stats);
    GameObject& balance = ui::panel(window, "cwLeaderPanel", body);
    cwLeaderBalance = text(balance, "cwLeaderBalance", 60, ui::Align::Center,
                           at(Anchor::Top, {0, -40}, {600, 100}));
    cwLeaderAdd500Grimcoin =
        captionButton(balance, "cwLeaderAdd500Grimcoin", "cwLeaderAdd500GrimcoinText",
                      at(Anchor::Bottom, {0, 40}, {460, 100}), palette::kAccept, 32)
            .handle();
    cwLeaderPanel = hidden(balance);
    clanWindowPanel = hidden(window);

    // The alliance switches.
    GameObject& alliance = ui::panel(page, "AllianceObj", at(Anchor::Center, {0, 0}, {1000, 580}),
                                     Color::rgba8(30, 34, 42, 250));
    AllianceText1 = text(alliance, "AllianceText1", 30, ui::Align::Center,
                         at(Anchor::Top, {0, -20}, {900, 100}));
    game::setText(
        AllianceText1,
        "Настройте 3 переключателя. Кланы с такими же настройками станут вашими союзниками.");
    ObjectHandle* sliders[] = {&slider1, &slider2, &slider3};
    ObjectHandle* labels[] = {&AllianceSlider1, &AllianceSlider2, &AllianceSlider3};
    for (int k = 0; k < 3; ++k) {
        const float y = -140.0f - 80.0f * static_cast<float>(k);
        const std::string n = std::to_string(k + 1);
        ui::Slider& s =
            ui::slider(alliance, "slider" + n, 0, 9, 0, at(Anchor::Top, {-60, y}, {640, 50}));
        s.wholeNumbers = true;
        *sliders[k] = s.gameObject().handle();
        *labels[k] = text(alliance, "AllianceSlider" + n, 36, ui::Align::Center,
                          at(Anchor::Top, {340, y}, {100, 50}));
        game::setText(*labels[k], "0");
    }
    AllianceText2 = text(alliance, "AllianceText2", 28, ui::Align::Center,
                         at(Anchor::Top, {0, -380}, {900, 50}));
    game::setText(AllianceText2, "Оставьте 0-0-0, чтобы НЕ состоять в союзе.");
    GameObject& save = captionButton(alliance, "AllianceSave", "AllianceSaveText",
                                     at(Anchor::Bottom, {0, 30}, {360, 90}), palette::kAccept, 32);
    AllianceSave = save.handle();
    AllianceSaveText = captionOf(save);
    game::setText(AllianceSaveText, "Сохранить");
    AllianceObj = hidden(alliance);

    page.setActive(false);
}

std::span<const game::Caption> ClanPage::captions() const {
    return kCaptions;
}

void ClanPage::placeViews() {
    const game::DialogObjects& d = controller().dialogs().objects();
    game::moveInto(buttonHolder_, d.menuPanel);
    game::moveInto(listHolder_, d.recentClansPanel);
}

void ClanPage::bindButtons() {
    game::TestSocketIO& c = controller();
    using game::onClick;
    onClick(clanButton, [this, &c] {
        c.playClickSound();
        getClanData();
    });
    onClick(recentClansCreateClanButton, [&c] {
        c.playClickSound();
        show(c.dialogs().objects().newInterfacePanel, false);
        if (auto* names = c.find<game::NameEntry>()) names->saveNicknameOpen("clan");
    });
    onClick(ClanPanelCloseButton, [this, &c] {
        c.playClickSound();
        show(ClanPanel, false);
        show(clanWindowPanel, false);
        show(c.panels.clanInteractPanel, false);
    });
    onClick(ClanMenuOpenRating, c.withClickSound([this, &c] {
        if (auto* boards = c.find<game::Leaderboards>()) boards->getTop5("week");
        show(ClanPanel, false);
    }));
    onClick(cWRadio, c.withClickSound([this] { clanWindowOpen("radio"); }));
    onClick(cWStatus, c.withClickSound([this] { clanWindowOpen("status"); }));
    onClick(cwLeaderButton, c.withClickSound([this] { clanWindowOpen("leader"); }));
    onClick(clanWindowPanelClose, c.withClickSound([this] { show(clanWindowPanel, false); }));
    onClick(AllianceButton, c.withClickSound([this] { show(AllianceObj, true); }));
    onClick(AllianceSave, c.withClickSound([this] {
        setAlliance();
        show(AllianceObj, false);
    }));
    const std::pair<ObjectHandle*, ObjectHandle*> switches[] = {
        {&slider1, &AllianceSlider1}, {&slider2, &AllianceSlider2}, {&slider3, &AllianceSlider3}};
    for (const auto& [slider, label] : switches)
        if (GameObject* o = slider->get())
            if (auto* s = o->get<ui::Slider>())
                s->onValueChanged.addListener(
                    [label = *label](float v) { game::setText(label, formatFloatShortest(v)); });
    // Only while connected.
    auto whileConnected = [&c](const char* event) {
        return c.withClickSound([&c, event] {
            if (c.connection.isConnected) c.emit(event, Json::object());
        });
    };
    onClick(openClanButton, whileConnected("tCA"));
    onClick(newClanSetRegionButton, whileConnected("setRegion"));
    for (const ObjectHandle* tips : {&ClanMenuOpenAdvise, &cWAdvise})
        onClick(*tips, c.withClickSound([&c] { c.callTask("clanAdvise"); }));
    onClick(cwLeaderAdd500Grimcoin,
            c.withClickSound([&c] { askConfirm(c, kDeposit, "0", "addMoneyToClan"); }));
    onClick(newLCancel,
            c.withClickSound([&c] { askConfirm(c, kCancelNewLeader, "0", "setLeaderCancel"); }));
    if (GameObject* o = ClanDescription.get())
        if (auto* field = o->get<ui::InputField>())
            field->onEndEdit.addListener([&c](const std::string&) {
                askConfirm(c, kSaveDescription, "", "saveDescription");
            });
}

}  // namespace rot::social::clan
