// The language switch, the support channels and the outward links.
#include "menu/beauty_button.h"
#include "menu/captions.h"
#include "menu/device_services.h"
#include "menu/language.h"
#include "menu/menu_socket_io.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/net/socket_io_client.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"

namespace rot::menu {

namespace {

void setInteractable(const ObjectHandle& object, bool on) {
    if (auto* o = object.get())
        if (auto* button = o->get<ui::Button>()) button->setInteractable(on);
}

}  // namespace

// An unknown language is refused before anything changes, so captions and the stored setting stay
// in step.
void MenuSocketIO::changeLanguage(std::string_view newLang) {
    if (!isMenuLanguage(newLang)) {
        log::warning("menu: no language \"" + std::string(newLang) + "\"");
        return;
    }
    if (GameObject* canvas = objects_.canvas.get()) {
        game::applyCaptions(*canvas, switchedCaptions(), game::languageOf(newLang));
        for (auto& w : windows_)
            game::applyCaptions(*canvas, w->captions(), game::languageOf(newLang));
    }
    // Stored before the windows are told, so one that asks lang() in languageSwitched gets the new
    // language.
    settings_->setString(kLangKey, newLang);
    for (auto& w : windows_) w->languageSwitched();
    // The button of the current language is switched off, leaving only the other one to press.
    setInteractable(objects_.enButton, newLang != "EN");
    setInteractable(objects_.ruButton, newLang != "RU");
    if (auto* caption = objects_.searchButtonScript.get())
        caption->setText(kPlayCaption.in(game::languageOf(newLang)));
}

void MenuSocketIO::sendSupportMail() {
    openLink(supportMailUrl(build_.supportEmail, lang(), playerToken));
}

void MenuSocketIO::sendSupportMessage() {
    auto* field = objects_.supportMessagesInputField.get();
    // Without a connection the method returns before the field is cleared, so the typed text stays
    // there for another try.
    if (!isConnected || !socket || !field) return;
    socket->emit("msgSend", Json{{"msg", field->text()}});
    field->setText("");
}

bool MenuSocketIO::openLink(const std::string& url) {
    return linkOpener_->open(url);
}

// Carries out a requested scroll once its delay has run out. While the support window or its
// content is inactive the request stays pending, so the list still scrolls when the window is
// opened later.
void MenuSocketIO::supportScrollStep(float dt) {
    scrollDownSupportTime -= dt;
    if (scrollDownSupportTime >= 0 || !scrollDownSupport) return;
    const GameObject* window = objects_.supportObj.get();
    const GameObject* content = objects_.supportMessagesContentObj.get();
    if (!window || !content || !window->activeSelf() || !content->activeSelf()) return;
    // Position 0 is the lower end of the list, where the newest messages are expected to be seen.
    if (auto* scroll = objects_.supportMessagesScrollRect.get())
        scroll->setVerticalNormalizedPosition(0);
    scrollDownSupport = false;
}

}  // namespace rot::menu
