// Handles to the shared dialogs of the game scene: the confirm window, the main menu panel, the
// tabbed panel and its pages, the tutorial pointers and the container icons.
//
// Who writes it: buildDialogObjects(), once, when the scene is built; read by SharedDialogs and
// the tests. A handle reads empty once its object is gone, and the helpers then skip it.
#pragma once

#include "platform/core/handle.h"

namespace rot {
class GameObject;
}

namespace rot::game {

struct DialogObjects {
    ObjectHandle ConfirmWindowPanel, ConfirmWindowTitle, ConfirmWindowDescription;
    ObjectHandle ConfirmWindowYesText, ConfirmWindowNoText;
    ObjectHandle ConfirmWindowYesButton, ConfirmWindowNoButton, ConfirmWindowNoBackgroundButton;

    ObjectHandle tutorialPointerLeft, tutorialPointerRight;
    ObjectHandle bagIcon, optionIcon, campfireIcon, bedIcon;

    ObjectHandle newInterfacePanel, newInterfaceClose;
    ObjectHandle newInterfacePageSkillList, newInterfacePageSkillUp, newInterfacePageShop;
    ObjectHandle buildTabMenu, recentClansPanel, clanMembersPanel;

    ObjectHandle menuOpenButton, menuIconOpen, menuIconClose, menuPanel, nonMenuPanel;
};

// The tabbed panel and the menu under `panels`; the pointers and icons on the HUD layer; the
// confirm window over everything else in `canvas`.
void buildDialogObjects(GameObject& canvas, GameObject& panels, DialogObjects& out);

}  // namespace rot::game
