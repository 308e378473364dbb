/*
 * Draws the pet window, which has two pages over the same area: an offer to buy a pet, and the
 * owned pet with its stats, upgrades and looks. Button clicks send tasks and change nothing on
 * these pages; the "pet" event brings the new values, and pet() picks the page and fills it. The
 * look row template is registered in the constructor, the views are built next, and the Bindings
 * hook then connects the buttons and moves the opener into the menu. No pet data is stored, so the
 * texts show what the last event brought.
 */
#include "activities/pets/pet_window.h"

#include <string>

#include "activities/quests/dialog_kit.h"
#include "game/components/button_with_id.h"
#include "game/dialogs/shared_dialogs.h"
#include "game/test_socket_io.h"
#include "game/views/menu_rows.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"

namespace rot::activities {

using game::byLanguage;
using game::Language;
using ui::Anchor;
using ui::at;

namespace {

// The price shown is the current level times this step, so level 3 costs 375.
constexpr int64_t kUpgradeStep = 125;
constexpr float kLookRowHeight = 70;

// English captions; in Russian the window keeps its own texts.
constexpr game::Caption kCaptions[] = {
    {"petButtonText", "Pet", nullptr},
    {"petTitleText", "Pet", nullptr},
    {"petCallButtonText", "Activate\n/\nDeactivate", nullptr},
    {"petUpgrade1TitleText", "Endurance", nullptr},
    {"petUpgrade1DescText", "Increases your pet's maximum health value by 10 units.", nullptr},
    {"petUpgrade2TitleText", "Fangs", nullptr},
    {"petUpgrade2DescText", "Increases damage by 3 units.", nullptr},
    {"petUpgrade3TitleText", "Regeneration", nullptr},
    {"petUpgrade3DescText", "Increases health recovery by 0.25 units per second.", nullptr},
    {"petNoPetText", "You don't have a pet", nullptr},
    {"petTitleBuyText", "Shepherd", nullptr},
    {"petDescBuyText",
     "A faithful friend who will help with hunting, fighting and resource selection.", nullptr},
    {"petBuyButtonText", "Buy", nullptr},
};

// A pet kind's name in both languages. The order of the table below matters: the server's "s"
// counts from 1, so 2 selects the second entry, and the dogview pictures follow the same
// numbering.
struct Kind {
    const char* en;
    const char* ru;
};
constexpr Kind kKinds[] = {{"Shepherd", "Овчарка"}, {"Predator", "Хищник"}, {"Caracal", "Каракал"}};

// The built-in Russian texts of one upgrade; the English ones come from the captions above. An
// entry's position is the k given to buildUpgrade, so both tables must list the upgrades in the
// same order.
struct Upgrade {
    const char *title, *desc;
};
constexpr Upgrade kUpgrades[] = {
    {"Выносливость", "Увеличивает максимальное здоровье питомца на 10 единиц."},
    {"Клыки", "Увеличивает урон на 3 единицы."},
    {"Регенерация", "Увеличивает восстановление здоровья на 0,25 единицы в секунду."},
};

GameObject& buildLookRow(Engine& e) {
    GameObject& row = e.create(std::string(kPetLookRowTemplate));
    ui::place(row, at(Anchor::TopLeft, {0, 0}, {360, kLookRowHeight}));
    row.add<ui::Image>().color = game::palette::kGold;
    row.add<ui::Button>();
    row.add<ui::LayoutElement>().preferredHeight = kLookRowHeight;
    // Must stay the row's first child, since drawLooks writes the look's name into child 0.
    kit::text(row, "listOfPetsElemText", 28, ui::fill(6), ui::Align::Center);
    // Added without an id; drawLooks sets it for each row it creates.
    row.add<game::buttonWithID>();
    return row;
}

// A whole number of a key the window shows; 0 with a log line when it is not one.
int64_t whole(const Json& d, std::string_view key) {
    // A missing or bad value becomes 0, so one faulty field does not stop the rest of the pet from
    // being drawn. The 32-bit number is returned as 64 bits for the price calculation.
    if (std::optional<int32_t> v = getInt(d, key)) return *v;
    log::warningWith([&] {
        return "[pets] \"pet\": \"" + std::string(key) + "\" is no number: " + previewJson(d, 120);
    });
    return 0;
}

}  // namespace

// Registering here makes the row template available before any event can ask drawLooks for a row.
PetWindow::PetWindow(game::TestSocketIO& controller) : GameModule(controller) {
    controller.engine().registerTemplate(std::string(kPetLookRowTemplate), buildLookRow);
}

std::span<const game::Caption> PetWindow::captions() const {
    return kCaptions;
}

// Builds one upgrade box and hands back, through the three references, the handles that later code
// fills or connects. The index k counts from 0 but object names count from 1, so k = 0 makes
// "petUpgrade1TitleText". The title and description names must match the keys in kCaptions, or the
// English texts will not find them.
void PetWindow::buildUpgrade(GameObject& parent, int k, float y, ObjectHandle& level,
                             ObjectHandle& price, ObjectHandle& take) {
    const std::string n = std::to_string(k + 1);
    GameObject& box =
        ui::panel(parent, "petUpgrade" + n, at(Anchor::TopRight, {-20, y}, {560, 150}),
                  Color::rgba8(0, 0, 0, 90));
    kit::text(box, "petUpgrade" + n + "TitleText", 28, at(Anchor::TopLeft, {12, -6}, {360, 36}),
              ui::Align::Left, kUpgrades[k].title);
    kit::text(box, "petUpgrade" + n + "DescText", 17, at(Anchor::TopLeft, {12, -40}, {390, 64}),
              ui::Align::TopLeft, kUpgrades[k].desc);
    level = kit::text(box, "petUpgrade" + n + "CurrentLvlText", 22,
                      at(Anchor::BottomLeft, {12, 8}, {380, 34}), ui::Align::Left)
                .handle();
    ui::image(box, "petUpgrade" + n + "PriceIcon", "gems",
              at(Anchor::TopRight, {-110, -14}, {34, 34}));
    // This name begins with "petsUpgrade", unlike the other parts of the box.
    price = kit::text(box, "petsUpgrade" + n + "Price", 26,
                      at(Anchor::TopRight, {-10, -10}, {96, 40}), ui::Align::Left)
                .handle();
    take = kit::captionButton(box, "petUpgrade" + n + "Take", "petUpgrade" + n + "TakeText", "+",
                              at(Anchor::BottomRight, {-12, 10}, {140, 70}), game::palette::kAccept,
                              40)
               .handle();
}

void PetWindow::buildViews(GameObject& panels) {
    GameObject& w = kit::window(panels, "PetPanel", {1400, 820});
    PetPanel = w.handle();
    kit::text(w, "petTitleText", 40, at(Anchor::Top, {0, -16}, {600, 60}), ui::Align::Center,
              "Питомец");
    PetCloseButton =
        kit::captionButton(w, "PetCloseButton", "PetCloseButtonText", "X",
                           at(Anchor::TopRight, {-10, -10}, {70, 70}), game::palette::kRefuse)
            .handle();

    // Without a pet: the offer.
    GameObject& no = ui::panel(w, "petsNoPet", at(Anchor::Center, {0, -40}, {1300, 660}));
    petsNoPet = no.handle();
    kit::text(no, "petNoPetText", 34, at(Anchor::Top, {0, -10}, {1200, 50}), ui::Align::Center,
              "У вас нет питомца");
    ui::image(no, "petBuyView", "dogview1", at(Anchor::Left, {40, 0}, {360, 360}));
    kit::text(no, "petTitleBuyText", 34, at(Anchor::TopLeft, {440, -120}, {800, 50}),
              ui::Align::Left, "Овчарка");
    kit::text(no, "petDescBuyText", 26, at(Anchor::TopLeft, {440, -180}, {800, 160}),
              ui::Align::TopLeft, "Верный друг, который поможет в охоте, бою и добыче ресурсов.");
    PetBuyButton =
        kit::captionButton(no, "PetBuyButton", "petBuyButtonText", "Купить",
                           at(Anchor::BottomLeft, {440, 60}, {360, 100}), game::palette::kAccept)
            .handle();

    // With a pet: its look, stats, upgrades and looks.
    GameObject& yes = ui::panel(w, "petsYesPet", at(Anchor::Center, {0, -40}, {1360, 700}));
    petsYesPet = yes.handle();
    // The three pictures share one place, and drawPet shows at most one of them at a time.
    const ui::Placement view = at(Anchor::TopLeft, {20, -10}, {300, 300});
    dogview1 = ui::image(yes, "dogview1", "dogview1", view).gameObject().handle();
    dogview2 = ui::image(yes, "dogview2", "dogview2", view).gameObject().handle();
    dogview3 = ui::image(yes, "dogview3", "dogview3", view).gameObject().handle();
    petStatsTitleText = kit::text(yes, "petStatsTitleText", 32,
                                  at(Anchor::TopLeft, {340, -10}, {420, 44}), ui::Align::Left)
                            .handle();
    petStatsText =
        kit::text(yes, "petStatsText", 24, at(Anchor::TopLeft, {340, -60}, {420, 200})).handle();
    PetCallButton =
        kit::captionButton(yes, "PetCallButton", "petCallButtonText",
                           "Активировать\n/\nДеактивировать",
                           at(Anchor::TopLeft, {340, -240}, {300, 120}), game::palette::kGold, 24)
            .handle();
    listOfPetsText = kit::text(yes, "listOfPetsText", 28,
                               at(Anchor::BottomLeft, {20, 300}, {620, 40}), ui::Align::Left)
                         .handle();
    ui::ScrollList looks =
        ui::scrollList(yes, "listOfPets", at(Anchor::BottomLeft, {20, 10}, {620, 280}), 6);
    // Rows go into the scrolling content and not into the list object itself, so this is the
    // handle that drawLooks clears and fills.
    listOfPetsContent = looks.content.handle();
    // The boxes are 150 high and start 165 apart, which leaves a gap of 15 between them. The
    // handles passed must match the index: 0 is health, 1 damage, 2 regeneration.
    buildUpgrade(yes, 0, -10, petUpgrade1CurrentLvlText, petsUpgradeHP, PetUpgradeHPTake);
    buildUpgrade(yes, 1, -175, petUpgrade2CurrentLvlText, petsUpgradeDMG, PetUpgradeDMGTake);
    buildUpgrade(yes, 2, -340, petUpgrade3CurrentLvlText, petsUpgradeREGEN, PetUpgradeREGENTake);
    yes.setActive(false);

    // The opener, moved into the main menu once it is built.
    PetButton = kit::captionButton(panels, "PetButton", "petButtonText", "Питомец",
                                   game::views::menuRow(game::views::MenuRow::Pet))
                    .handle();
    // The quick call, on the HUD's pet icon.
    if (GameObject* canvas = controller().objects().canvas.get())
        if (GameObject* icon = canvas->findDeep("callPetQuickObj"))
            callPetQuick =
                ui::imageButton(*icon, "callPetQuick", "", ui::fill(), game::palette::kClear)
                    .gameObject()
                    .handle();
}

void PetWindow::bindEvents(game::EventBinder& b) {
    b.bind("pet", [this](const Json* d) { pet(d); });
}

void PetWindow::run(game::Hook hook, float) {
    // The buttons are connected once the other views exist, because the opener has to move into a
    // menu panel that another part of the interface builds.
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    game::moveInto(PetButton, c.dialogs().objects().menuPanel);
    game::onClick(PetButton, c.withClickSound([this] { openPet(); }));
    game::onClick(PetBuyButton, c.withClickSound([this] { buyPet(); }));
    game::onClick(PetCallButton, c.withClickSound([this] { callPet(); }));
    // The HUD icon and the window's button send the same task, so they cannot drift apart.
    game::onClick(callPetQuick, c.withClickSound([this] { callPet(); }));
    game::onClick(PetUpgradeHPTake, c.withClickSound([this] { updatePet1(); }));
    game::onClick(PetUpgradeDMGTake, c.withClickSound([this] { updatePet2(); }));
    game::onClick(PetUpgradeREGENTake, c.withClickSound([this] { updatePet3(); }));
    // Closing is local: the panel is hidden and no task is sent.
    game::onClick(PetCloseButton, c.withClickSound([this] { game::show(PetPanel, false); }));
}

// Only asks for the pet; the panel opens when the answering event carries "open" equal to 1.
void PetWindow::openPet() {
    controller().callTask("openPet");
}
// The offer stays on screen until a "pet" event reports a non-zero "bought".
void PetWindow::buyPet() {
    controller().callTask("buyPet");
}
void PetWindow::callPet() {
    controller().callTask("callPet");
}
void PetWindow::updatePet1() {
    controller().callTask("updatePet1");
}
void PetWindow::updatePet2() {
    controller().callTask("updatePet2");
}
void PetWindow::updatePet3() {
    controller().callTask("updatePet3");
}

// The menu closes before the data is looked at, so even an empty event closes it.
void PetWindow::pet(const Json* data) {
    controller().dialogs().closeMenu();
    if (!data) return;
    if (!data->is_object()) {
        log::warningWith(
            [&] { return "[pets] \"pet\" that is no object: " + previewJson(*data, 80); });
        return;
    }
    // Done before "bought" is checked, so the list of looks is refreshed even when the rest of the
    // message cannot be used.
    drawLooks(*data);
    // Other values do not hide the panel. An event that only updates numbers therefore leaves it
    // open or closed as the player had it.
    if (getInt(*data, "open") == 1) game::show(PetPanel, true);
    const std::optional<int32_t> bought = getInt(*data, "bought");
    if (!bought) {
        log::warningWith([&] {
            return "[pets] \"pet\" needs a number \"bought\"; the pet stays as drawn: " +
                   previewJson(*data, 80);
        });
        return;
    }
    // Zero means no pet, and any other number counts as owning one.
    if (*bought == 0) {
        game::show(petsNoPet, true);
        game::show(petsYesPet, false);
        return;
    }
    drawPet(*data);
}

void PetWindow::drawLooks(const Json& d) {
    GameObject* content = listOfPetsContent.get();
    if (!content) return;
    // The old rows go first, so a message without "l" leaves an empty list and not the previous
    // looks. Only an "l" of the wrong type is logged.
    controller().engine().destroyChildren(*content);
    const Json* looks = getArray(d, "l");
    if (!looks) {
        if (has(d, "l"))
            log::warningWith(
                [&] { return "[pets] \"pet\": \"l\" is no list: " + previewJson(d, 80); });
        return;
    }
    for (const Json& look : *looks) {
        GameObject* row = controller().engine().instantiate(
            kPetLookRowTemplate, content, content->worldPosition(), content->worldRotation());
        // If a row cannot be created, the remaining looks are not attempted.
        if (!row) return;
        if (GameObject* t = row->child(0))
            game::setText(t->handle(), getString(look, "n").value_or(""));
        // A look without an id is logged but keeps its row, whose button then gets -1.
        const std::optional<int64_t> id = getId(look, "i");
        if (!id)
            log::warningWith([&] {
                return "[pets] \"pet\": a look without an id \"i\": " + previewJson(look, 80);
            });
        if (auto* b = row->get<game::buttonWithID>())
            b->setID(controller(), id.value_or(-1), "sPet", "", "", "");
    }
}

void PetWindow::drawPet(const Json& d) {
    const std::optional<int32_t> s = getInt(d, "s");
    const ObjectHandle* views[] = {&dogview1, &dogview2, &dogview3};
    // "s" counts from 1 while k counts from 0, so 2 shows dogview2 alone. A missing or unknown "s"
    // equals none of them and hides all three.
    for (int k = 0; k < 3; ++k) game::show(*views[k], s == k + 1);
    game::show(petsNoPet, false);
    game::show(petsYesPet, true);

    const Language l = controller().currentLanguage();
    game::setText(listOfPetsText, byLanguage(l, "Pet's view", "Образ питомца"));
    // The range check guards the table lookup. For a missing or unknown kind the title keeps its
    // previous text.
    if (s && *s >= 1 && *s <= 3) {
        const Kind& kind = kKinds[*s - 1];
        game::setText(petStatsTitleText, byLanguage(l, kind.en, kind.ru));
    }
    // Regeneration arrives as ready text and is shown unchanged, unlike the whole numbers around
    // it. If it is missing, the line is still drawn with nothing before the unit.
    std::string regen;
    if (std::optional<std::string> r = getString(d, "regen"))
        regen = std::move(*r);
    else
        log::warningWith(
            [&] { return "[pets] \"pet\": \"regen\" is no text: " + previewJson(d, 120); });
    const bool en = l == Language::English;
    // Current and maximum health are joined into one text, such as "80/100".
    const std::string n = std::to_string(whole(d, "hp")) + "/" + std::to_string(whole(d, "maxhp"));
    game::setText(petStatsText, std::string(en ? "Health: " : "Здоровье: ") + n + "\n\r" +
                                    (en ? "Damage: " : "Урон: ") + std::to_string(whole(d, "dmg")) +
                                    "\n\r" + (en ? "Regeneration: " : "Регенерация: ") + regen +
                                    (en ? "/sec." : " в сек."));

    // These three arrays run in parallel: position k must mean the same upgrade in each, in the
    // order used when the boxes were built.
    const ObjectHandle* levels[] = {&petUpgrade1CurrentLvlText, &petUpgrade2CurrentLvlText,
                                    &petUpgrade3CurrentLvlText};
    const ObjectHandle* prices[] = {&petsUpgradeHP, &petsUpgradeDMG, &petsUpgradeREGEN};
    const char* keys[] = {"up1", "up2", "up3"};
    for (int k = 0; k < 3; ++k) {
        // A missing level has become 0 here, so its box shows level 0 and price 0. The largest
        // 32-bit level, 2147483647, gives 268435455875, which fits easily.
        const int64_t level = whole(d, keys[k]);
        game::setText(*levels[k], byLanguage(l, "Current level: ", "Текущий уровень: ") +
                                      std::to_string(level));
        // In 64 bits: a huge level gives a huge price, never an overflow.
        game::setText(*prices[k], std::to_string(level * kUpgradeStep));
    }
}

}  // namespace rot::activities
