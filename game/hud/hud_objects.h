// Handles to the HUD's elements that the "HUD" snapshot switches and fills. Built in code by
// buildHudObjects(); names are the scene's object names. The elements of other windows that the
// snapshot also drives (the quick-slot button, the season pass badge) are found by name at
// start-up.
#pragma once

#include "platform/core/handle.h"

namespace rot {
class GameObject;
}

namespace rot::game {

struct SceneObjects;

struct HudObjects {
    ObjectHandle tickTrade, tickClan, tickParty;
    ObjectHandle classicNightSprite;
    ObjectHandle pumpkinKioskOpen;
    ObjectHandle plentyModeObj, plentyModeTime;
    ObjectHandle joinBikeObj, joinBikeImage, joinBikeButton;
    ObjectHandle openSmilesObj;
    ObjectHandle healingAuraObj, healingAuraCd, healingAuraCdText, healingAura;
    ObjectHandle armorAuraObj, armorAuraCd, armorAuraCdText, armorAura;
    ObjectHandle fishingModeCanvas, fishingButtonObj;
    ObjectHandle pumpOpenLabObj;
    ObjectHandle normalModeCanvas, battleModeCanvas, battleModeTimer;
    ObjectHandle limitedOffer2Alert, travelBaseButtonObj, attackSwitchTimer;
    ObjectHandle variableJoystickShooterObj;
    ObjectHandle muteChatStatusObj;
    ObjectHandle editButtonObj;  // the build mode's entry sits in it
    ObjectHandle teleportButton, teleportCDObj, teleportCDText;
    ObjectHandle nsTimeleftPanel, nsTimeleftPanelText;
    ObjectHandle pumpkinEventObj, pumpkinEventTime, saleObj, saleTime;
    ObjectHandle CampDetailsObj, captureButtonObj, openCampDetails, captureButton;
    ObjectHandle expLineUI;
    ObjectHandle rollingButton, rollButtonImage, rollCdButtonImage, rollCDObj, rollCDText;
    ObjectHandle flipsAmount;
    ObjectHandle interactObj, interactNPCName, tutorialFirstQuest, nQPanel;
    ObjectHandle interactShopObj, interactShopTitle, interactWishesObj, interactWishesTitle;
    ObjectHandle InteractButton;  // asks the server to talk to the character the panel names
    ObjectHandle callPetQuickObj;
    ObjectHandle targetPanel, targetPanelTitle, targetPanelHpValue, targetPanelHpLine;
    ObjectHandle armorValue, armorIcon, dmgValue, dmgIcon;
    ObjectHandle cdObj;
    // Other windows' elements, found by name.
    ObjectHandle quickSlotButton, bpRedAlert;
};

// Builds the HUD's elements under `panels` (the scene's objects give the experience bar's holder
// and the night overlay).
void buildHudObjects(GameObject& panels, const SceneObjects& scene, HudObjects& out);

}  // namespace rot::game
