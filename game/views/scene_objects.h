// Handles to the game scene's own objects: the screens, overlays, lines and groups the controller
// switches and fills. Built in code by buildSceneObjects(); names are the scene's object names.
//
// Who writes it: buildSceneObjects(), once, when the scene is built; the controller and the
// modules read the handles. A handle reads empty once its object is gone, and the helpers then
// skip it.
#pragma once

#include <array>

#include "platform/core/handle.h"

namespace rot {
class Engine;
class GameObject;
}  // namespace rot

namespace rot::game {

struct SceneObjects {
    ObjectHandle canvas;
    // The holder the subsystems' panels go into: above the HUD, below the loading screen, the
    // sectors panel and the overlays.
    ObjectHandle panels;

    ObjectHandle ConnectingScreen, ConnectingScreenTitle, ConnectingScreenDiscription;
    ObjectHandle loadingScreen;

    ObjectHandle SectorsPanel;
    std::array<ObjectHandle, 5> sectorNameText;  // Sector1NameText..Sector5NameText
    std::array<ObjectHandle, 5> sectorEnter;     // Sector1Enter..Sector5Enter
    std::array<ObjectHandle, 5> sectorButton;    // Sector1Button..Sector5Button
    std::array<ObjectHandle, 5> sectorButton2;   // Sector1Button2..Sector5Button2

    ObjectHandle reconnectObj, reconnectButton, reconnectText;
    ObjectHandle MainMenuButton, MainMenuTitle, bedWarsButton, AttackSettingsPanel;
    ObjectHandle pingStatsText;

    ObjectHandle AlertInfo, AlertInfoText, AlertOk, AlertOkText;
    ObjectHandle respawnBackgroundImage;
    ObjectHandle expLineObj, alertObj, alertENText;
    ObjectHandle fakeShootJoystick, variableJoystickShooterBgObj;
    ObjectHandle securityPanel, securityNextButton, securityNextAndTimer;

    // refForClassic[n] is refForClassicN (1..18; only some exist); refForBedwars[n] likewise 1..5.
    std::array<ObjectHandle, 19> refForClassic;
    std::array<ObjectHandle, 6> refForBedwars;
    ObjectHandle notifyListClassic, classicNight, classicAttack, classicAttackItemSlot;
    ObjectHandle QuickSlotsItemSlot;

    // Movement and position: the stick, its resting picture (hidden while keys move), the
    // ammunition pad, the two coordinate texts.
    ObjectHandle variableJoystick, FakeJoystick;
    ObjectHandle bulletPadObj, bulletPadAmount, bulletPadRadialCircle, bulletPadButton;
    ObjectHandle coordinatesText, coords2Obj, coords2;
    // The marker of the server's position of the local player (a world object, hidden).
    ObjectHandle testPlayer;
    // Aiming, in the world: the aim point proj1 and the range dots proj2..proj5 (hidden), the
    // lines to the selected target and to the quest target (hidden, each with a LineRenderer).
    std::array<ObjectHandle, 5> proj;
    ObjectHandle targetLine, targetLine2;
    // The name window; its contents come with its own window.
    ObjectHandle saveNicknamePanel;
};

// The refForClassic numbers the scene has.
inline constexpr std::array<int, 15> kClassicGroups = {1, 2,  3,  4,  5,  6,  7, 8,
                                                       9, 10, 11, 12, 15, 17, 18};

// Builds the scene's own objects under `canvas` and fills the handles.
void buildSceneObjects(Engine& engine, GameObject& canvas, SceneObjects& out);
// Parts of it: the movement HUD (under the canvas), the name and clan window holders (under the
// panels holder).
void buildMovementHud(Engine& engine, GameObject& canvas, SceneObjects& out);
void buildWindowHolders(GameObject& panels, SceneObjects& out);

}  // namespace rot::game
