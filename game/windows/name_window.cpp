/*
 * Lets the player type a nickname or a clan name and sends it to the server. buildViews fills a
 * holder that the scene already has, and run then attaches the listeners to the buttons built
 * there, so the views have to come first. saveNicknameOpen records the kind of name in the shared
 * panels.saveWindowType and sets the matching texts. The save button reads that string back when
 * clicked and chooses the request, whose body is whatever the input field holds at that moment.
 */
#include "game/windows/name_window.h"

#include <string>

#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

// The texts of one kind of the window: the rules, the placeholder and the save caption.
struct Kind {
    // The members are plain strings filled by position, English before Russian in each pair.
    // Swapped entries would still compile and show the wrong language or the wrong text.
    const char* rulesEn;
    const char* rulesRu;
    const char* placeholderEn;
    const char* placeholderRu;
    const char* saveEn;
    const char* saveRu;
};
constexpr Kind kNickname = {
    "Please enter the desired nickname for your character.\n\nA nickname can either contain only "
    "Cyrillic or Latin characters (you cannot mix letters of different languages). You can use "
    "numbers and -",
    "Укажите желаемый никнейм для вашего персонажа.\n\nНикнейм может содержать либо только "
    "кириллицу, либо только латиницу\n(нельзя смешивать буквы разных языков).\n\nМожно "
    "использовать цифры и дефис(-)",
    "Enter a nickname...",
    "Введите никнейм...",
    "Save",
    "Сохранить",
};
// The cost of 1000 and the limit of 20 characters are written into both languages, so a change to
// either number has to be made twice.
constexpr Kind kClan = {
    "Creating a clan will allow you to team up with other players to achieve your goals "
    "together.\nCreation cost: 1000 Grimcoin\n\nEnter a clan name and tap on the button. The name "
    "must not be longer than 20 characters. English only or Russian characters only.",
    "Создание клана позволит вам собрать игроков для достижения общих целей.\nСтоимость "
    "создания: 1000 гримкоинов\n\nВведите название клана и нажмите на кнопку. Название не должно "
    "быть длиннее 20 символов. Только английские или только русские символы.",
    "Enter a clan name...",
    "Введите название клана...",
    "Create",
    "Создать",
};

// Both requests share this body: typing Rook gives {"name":"Rook"}.
Json nameBody(std::string name) {
    Json body = Json::object();
    body["name"] = std::move(name);
    return body;
}
}  // namespace

NameWindow::NameWindow(TestSocketIO& controller) : GameModule(controller) {
    // Registered under the interface, so code that opens the window depends on NameEntry and not
    // on this class.
    controller.provide<NameEntry>(*this);
}

void NameWindow::buildViews(GameObject&) {
    TestSocketIO& c = controller();
    // The scene's holder of the window (the player registry closes it too).
    GameObject* holder = c.objects().saveNicknamePanel.get();
    // Without the holder the window's handles stay empty. The widget helpers skip empty handles
    // and typed() returns an empty string, so the other methods can still be called.
    if (!holder) return;
    saveNicknamePanel = holder->handle();
    // The dimming image sits on the holder itself, so hiding the holder removes the dimming
    // together with the window.
    ui::Image& dim = holder->add<ui::Image>();
    dim.color = palette::kDim;
    GameObject& window = ui::panel(*holder, "saveNicknameWindow",
                                   at(Anchor::Center, {0, 0}, {1000, 760}), palette::kWindow);
    // The title of a new clan's name; the clan page gives its caption.
    CreateClanTitleText = ui::label(window, "CreateClanTitleText", "", 38, ui::Align::Center,
                                    at(Anchor::Top, {0, -20}, {920, 60}))
                              .gameObject()
                              .handle();
    show(CreateClanTitleText, false);
    saveNicknameText = ui::label(window, "saveNicknameText", "", 28, ui::Align::Top,
                                 at(Anchor::Top, {0, -100}, {920, 260}))
                           .gameObject()
                           .handle();
    ui::InputField& field = ui::inputField(window, "saveNicknameInputField", "",
                                           at(Anchor::Center, {0, -40}, {700, 80}), 0, 32);
    saveNicknameInputField = field.gameObject().handle();
    // The input field makes its own placeholder label. It gets a name and a handle here so that
    // saveNicknameOpen can change its text by language; if there is none, the handle stays empty
    // and that text is skipped.
    if (ui::Label* placeholder = field.placeholder.get()) {
        placeholder->gameObject().setName("saveNicknameInputPlaceholder");
        saveNicknameInputPlaceholder = placeholder->gameObject().handle();
    }
    ErrorNickname = ui::label(window, "ErrorNickname", "", 26, ui::Align::Center,
                              at(Anchor::Center, {0, -110}, {900, 50}))
                        .gameObject()
                        .handle();
    if (GameObject* e = ErrorNickname.get())
        if (auto* label = e->get<ui::Label>()) label->color = Color::rgba8(255, 110, 100);
    // Shared through the panels because this class never fills the text itself; whoever handles a
    // refused name writes it there.
    c.panels.ErrorNickname = ErrorNickname;
    ui::Button& save = ui::imageButton(window, "saveNicknameSaveButton", "",
                                       at(Anchor::Bottom, {0, 40}, {360, 90}), palette::kGold);
    saveNicknameSaveTitle =
        ui::label(save.gameObject(), "saveNicknameSaveTitle", "", 32, ui::Align::Center)
            .gameObject()
            .handle();
    saveNicknameSaveButton = save.gameObject().handle();
    ui::Button& close = ui::imageButton(window, "saveNicknameClose", "",
                                        at(Anchor::TopRight, {-12, -12}, {64, 64}), palette::kGold);
    ui::label(close.gameObject(), "saveNicknameCloseText", "X", 34, ui::Align::Center);
    saveNicknameClose = close.gameObject().handle();
}

void NameWindow::run(Hook hook, float) {
    // The listeners are added at this one hook. They capture `this`, so the module has to live as
    // long as the buttons can be clicked.
    if (hook != Hook::Bindings) return;
    TestSocketIO& c = controller();
    onClick(saveNicknameSaveButton, [this, &c] {
        // A reference read at the click, not at binding, so it gives the kind set by the latest
        // opening. With any other string nothing is sent and just the click sound plays.
        const std::string& kind = c.panels.saveWindowType;
        if (kind == "nickname")
            saveNickname();
        else if (kind == "clan")
            addClan();
        c.playClickSound();
    });
    onClick(saveNicknameClose, [this, &c] {
        show(saveNicknamePanel, false);
        c.playClickSound();
    });
}

void NameWindow::saveNicknameOpen(std::string_view type) {
    TestSocketIO& c = controller();
    c.panels.saveWindowType = std::string(type);
    // An unknown type leaves `kind` null: the window still opens, with the texts of the previous
    // opening and without the clan title.
    const Kind* kind = type == "nickname" ? &kNickname : type == "clan" ? &kClan : nullptr;
    if (kind) {
        const Language l = c.currentLanguage();
        setText(saveNicknameText, byLanguage(l, kind->rulesEn, kind->rulesRu));
        setText(saveNicknameInputPlaceholder,
                byLanguage(l, kind->placeholderEn, kind->placeholderRu));
        setText(saveNicknameSaveTitle, byLanguage(l, kind->saveEn, kind->saveRu));
    }
    show(CreateClanTitleText, type == "clan");
    show(saveNicknamePanel, true);  // what was typed stays
}

std::string NameWindow::typed() const {
    GameObject* o = saveNicknameInputField.get();
    // A missing object and a missing field both count as nothing typed.
    const ui::InputField* field = o ? o->get<ui::InputField>() : nullptr;
    return field ? field->text() : std::string();
}

void NameWindow::saveNickname() {
    controller().emit("saveNickname", nameBody(typed()));
}

void NameWindow::addClan() {
    controller().emit("createClan", nameBody(typed()));
}

}  // namespace rot::game
