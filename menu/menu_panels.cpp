// Pages, panels and the buttons that switch them.
#include "menu/menu_socket_io.h"
#include "menu/servers/server_list.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace rot::menu {

namespace {

void show(const ObjectHandle& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

// Each call adds a listener and replaces none, so binding the same button twice would run its
// action twice.
void onClick(const ObjectHandle& object, std::function<void()> action) {
    if (auto* o = object.get())
        if (auto* button = o->get<ui::Button>()) button->onClick.addListener(std::move(action));
}

}  // namespace

void MenuSocketIO::popup(std::string_view title, std::string_view text) {
    setCaption("popupTitle", title);
    setCaption("popupText", text);
    show(objects_.popupPanel, true);
}

// Hides both pages before showing one. A name other than "play" or "settings" leaves both hidden,
// but the windows still receive it and can react to it.
void MenuSocketIO::MenuOpenPage(std::string_view page) {
    show(objects_.MenuPanel2, false);
    show(objects_.MenuPanel3, false);
    if (page == "play" || page == "settings")
        show(page == "play" ? objects_.MenuPanel2 : objects_.MenuPanel3, true);
    for (auto& w : windows_) w->pageOpened(page);
}

// Null is accepted, so a caller can pass the result of a handle whose object is gone.
void MenuSocketIO::SetLayerRecursively(GameObject* object, int layer) {
    if (!object) return;
    object->setLayer(layer);
    for (GameObject* child : object->children()) SetLayerRecursively(child, layer);
}

void MenuSocketIO::moveLoggedInGroup(int layer) {
    GameObject* group = objects_.showWhenLoggedIn.get();
    SetLayerRecursively(group, layer);
    if (!group) return;
    // The UI draws every layer, so the group's canvas group does what the camera's mask would.
    auto* fade = group->get<ui::CanvasGroup>();
    if (!fade) fade = &group->add<ui::CanvasGroup>();
    const bool visible = layer != kHiddenLayer;
    // Alpha alone would leave invisible buttons that still take clicks, so the group's input is
    // switched along with it.
    fade->alpha = visible ? 1.0f : 0.0f;
    fade->interactable = visible;
    fade->blocksRaycasts = visible;
}

// With a server list in the menu the choice is left to it. Otherwise only 1 to 4 are stored; 0 or
// 5 changes nothing and asks for no ratings.
void MenuSocketIO::chooseServer(int server) {
    if (ServerList* servers = window<ServerList>()) {
        servers->chooseServer(server);
        return;
    }
    if (server < 1 || server > 4) return;
    settings_->setInt("server", server);
    getRatings(server);
}

void MenuSocketIO::setCaption(std::string_view element, std::string_view text) {
    GameObject* canvas = objects_.canvas.get();
    if (!canvas) return;
    GameObject* target = canvas->findDeep(element);
    if (!target) return;
    // A label on the named object itself wins. Otherwise the first label below it is used,
    // inactive ones included, so a button's name also reaches its title.
    if (auto* label = target->get<ui::Label>()) {
        label->setText(std::string(text));
        return;
    }
    if (auto* label = target->getInChildren<ui::Label>(true)) label->setText(std::string(text));
}

// The controller's buttons are bound first, then those of the windows. The actions read settings
// and build values when clicked, not when bound, so they follow later changes.
void MenuSocketIO::bindButtons() {
    onClick(objects_.searchButton, [this] {
        log::info("connect");
        connectToTheServer(settings_->getInt("server"));
        playClickSound();
    });
    // Reloads the whole scene, so the connection and the start-up steps begin afresh instead of
    // being repaired in place.
    onClick(objects_.reconnectButton, [this] {
        loadScene("Lobby");
        playClickSound();
    });
    for (const ObjectHandle* close :
         {&objects_.popupPanelClose, &objects_.popupPanelCloseBackground})
        onClick(*close, [this] {
            show(objects_.popupPanel, false);
            playClickSound();
        });
    onClick(objects_.backToMenu, [this] {
        MenuOpenPage("play");
        show(objects_.supportObj, false);
        playClickSound();
    });
    onClick(objects_.settingsButton, [this] {
        MenuOpenPage("settings");
        playClickSound();
    });
    // Undoes what policyGate did and stores the consent. The gate only tests that setting for
    // being empty, so it stays open on later starts.
    onClick(objects_.policyAccept, [this] {
        show(objects_.policyPanel, false);
        moveLoggedInGroup(kShownLayer);
        settings_->setString("acceptedPolicy", "accepted");
        playClickSound();
    });
    // Closes the panel only; isNewUpdateAvailable stays set, so connectToTheServer still refuses
    // to send.
    onClick(objects_.updateClose, [this] { show(objects_.updatePanel, false); });
    onClick(objects_.enButton, [this] {
        changeLanguage("EN");
        playClickSound();
    });
    onClick(objects_.ruButton, [this] {
        changeLanguage("RU");
        playClickSound();
    });
    onClick(objects_.supportButton, [this] {
        sendSupportMail();
        playClickSound();
    });
    onClick(objects_.supportChatButton, [this] {
        show(objects_.supportObj, true);
        playClickSound();
    });
    onClick(objects_.supportSendMessage, [this] {
        sendSupportMessage();
        playClickSound();
    });
    for (auto& w : windows_) w->bindButtons();
}

void MenuSocketIO::bindLinks() {
    onClick(objects_.policyLink, [this] { openLink(build_.policyLink); });
    onClick(objects_.updateLink, [this] { openLink(build_.storeLink); });
    onClick(objects_.vkLink, [this] { openLink(build_.socialLink); });
    onClick(objects_.instagramLink, [this] { openLink(build_.photoSocialLink); });
    onClick(objects_.openTg, [this] { openLink(build_.newsLink); });
}

}  // namespace rot::menu
