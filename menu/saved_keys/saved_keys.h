// The saved keys: every access key this game-services account has used, kept in the saved game
// "RotlanKeys" of the sign-in and saved-games service. The first sign-in of a menu load reads the
// list, shows it under "Saved profiles" with an "Enter" per key (a key switch), and writes it back
// with the current key when that is missing; a new saved game gets the current key alone.
//
// The service's callbacks come on later frames; the load routine waits for them frame by frame
// while `isProcessing` is set. Each key read is a log secret; a key holding a comma is never
// written into the list.
#pragma once

#include <functional>
#include <string>

#include "menu/menu_window.h"
#include "platform/cloud/saved_games.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rot {
class Engine;
}

namespace rot::menu {

inline constexpr std::string_view kSavedKeysGame = "RotlanKeys";
inline constexpr std::string_view kKeyRowTemplate = "GooglePlayKeysListPrefab";
// The text a row keeps for a key it does not show.
inline constexpr std::string_view kKeyRowPlaceholder = "-----";

// Registers the row template (the scene assembly does, once per engine).
void registerKeyRowTemplate(Engine& engine);

class SavedKeys final : public MenuWindow {
  public:
    using MenuWindow::MenuWindow;
    std::string_view name() const override { return "saved keys"; }
    void buildViews(const MenuViewPlaces& places) override;  // saved_keys_views.cpp
    std::span<const Caption> captions() const override;
    void bindButtons() override;
    void fixedStep(float dt) override;

    void InitiatePlayGames();
    void TryToLogin();
    void ProcessAuthentication(cloud::SignInStatus status);
    bool isAuthenticated() const;
    void LoadFromCloud();
    void SaveToCloud(std::string text);

    static std::string BytesToString(const cloud::Bytes& bytes);
    static cloud::Bytes StringToBytes(const std::string& text);

    bool isProcessing = false;
    bool firstGPLogin = true;
    std::string loadedData = "none";
    std::string loadedDataFromSave = "none";
    std::string listOfKeys;
    float gpInitiateCooldown = 0;

    ObjectHandle needToInitiateObj, initiateGPObj, initiateGPButton;
    ObjectHandle GooglePlayCouldntConnect, GooglePlayTryAgainObj, GooglePlayTryAgain;
    ObjectHandle GooglePlayGetListObj, GooglePlayGetList;
    ObjectHandle GooglePlayKeysListPanel, GooglePlayKeysListContent, GooglePlayKeysListBack,
        GooglePlayKeysListInfo;

  private:
    cloud::SavedGames* service() const;
    Routine LoadFromCloudRoutin();
    // Opens "RotlanKeys"; without a service `done` hears of an internal error at once.
    void openKeys(std::function<void(cloud::RequestStatus, const cloud::SavedGame&)> done);
    void OnFileOpenToLoad(cloud::RequestStatus status, const cloud::SavedGame& game);
    void OnGameLoad(cloud::RequestStatus status, const cloud::Bytes& bytes);
    void ProcessCloudData(const cloud::Bytes& bytes);
    void OnFileOpenToSave(cloud::RequestStatus status, const cloud::SavedGame& game);
    void OnGameSave(cloud::RequestStatus status);
    void showKeys(const std::string& current);
    void addRow(const std::string& key, const std::string& current);
    // A callback that runs only while this menu load lives.
    template <class... Args, class F>
    auto whileAlive(F f);

    bool loadFailed_ = false;
};

}  // namespace rot::menu
