// Handles to the menu scene's objects that the controller drives, filled by buildMenuViews().
#pragma once

#include "menu/beauty_button.h"
#include "platform/core/handle.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::menu {

struct MenuObjects {
    ObjectHandle canvas;
    ObjectHandle loadingScreenObj;
    ObjectHandle showWhenLoggedIn;  // `_showWhenLoggedIn`
    ObjectHandle MenuPanel2, MenuPanel3;
    ObjectHandle searchButton, settingsButton, backToMenu;
    Handle<BeautyButton> searchButtonScript;
    ObjectHandle enButton, ruButton;
    ObjectHandle vkLink, instagramLink, openTg;
    // update, updating, connection problem, popup, policy
    ObjectHandle updatePanel, updateClose, updateLink;
    ObjectHandle updatingProcess, updatingProcessText;
    ObjectHandle badConnectionObj, badConnectionTitle, badConnectionText, reconnectButton,
        reconnectText;
    ObjectHandle popupPanel, popupTitle, popupText, popupPanelClose, popupPanelCloseBackground;
    ObjectHandle policyPanel, policyAccept, policyLink;
    // support
    ObjectHandle supportObj, supportButton, supportSendMessage, supportMessagesContentObj;
    ObjectHandle supportChatButton;
    Handle<ui::ScrollRect> supportMessagesScrollRect;
    Handle<ui::InputField> supportMessagesInputField;
    // filled by the panels that own them; empty until then
    ObjectHandle RegionsPanel;
    // sounds
    ObjectHandle ClickSound;
};

// Builds the menu's panels under a new canvas. Every object named in the captions table gets a
// label; every element is named as the controller addresses it.
MenuObjects buildMenuViews(Engine& engine);

}  // namespace rot::menu
