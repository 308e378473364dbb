// The server list on the menu's "play" page: the character and servers tabs, the server buttons
// and rows, the region chooser with a ping per region on the multi-region server, and the preview
// of the account's character on the chosen server.
//
// The lobby sends one "playerView" record per server (kept for this menu load, shown as the
// preview of the current server and written into its row) and "regions" with the addresses to
// ping. The choice is stored in the settings "server" and "region" for the Play request and the
// game scene.
//
// Who writes what: this window owns every field below; the controller forwards chooseServer and
// the rows' "selectServer" / "selectRegion" clicks to it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/player_preview.h"
#include "menu/menu_window.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace rot {
class Ping;
class PingService;
}  // namespace rot

namespace rot::menu {

inline constexpr int kServerCount = 4;
inline constexpr int kRegionCount = 4;
// The region codes in the order the ping routine visits them.
inline constexpr std::array<std::string_view, kRegionCount> kRegionCodes = {"RU", "US", "EU",
                                                                            "SEA"};

// "Normal #n" (n 1..3; 3 adds " - Worldwide" / " - Всемирный"), "Classic" for any other n.
std::string serverTitle(int n, bool english);
// The name a region code shows in both languages; "" for another code.
std::string_view regionName(std::string_view code);
// The colour of a ping text: green up to 99 ms, yellow to 149, red from 150.
Color pingColor(int millis);

class ServerList final : public MenuWindow {
  public:
    explicit ServerList(MenuSocketIO& menu);
    ~ServerList() override;
    std::string_view name() const override { return "server list"; }
    void buildViews(const MenuViewPlaces& places) override;
    std::span<const Caption> captions() const override;
    void startUp() override;
    void bindButtons() override;
    void bindEvents(MenuEventBinder& binder) override;
    bool buttonClicked(std::string_view task, int64_t id) override;
    void languageSwitched() override;
    void pageOpened(std::string_view page) override;

    void chooseServer(int n);
    void ChooseRegion(std::string_view code, bool showInfo);
    void mainTab(std::string_view page);
    void regions(const Json* data);
    void playerView(const Json* data);
    void RegionButtonEnable(const ObjectHandle& button);
    static void changeTextColor(const ObjectHandle& text, int millis);

    // Slot n - 1: the last record of server n in this menu load.
    std::array<std::optional<Json>, kServerCount> playerViews;
    std::array<std::string, kRegionCount> regionIP;

    ObjectHandle tabServersList, tabServersCurrentRegion;
    std::array<ObjectHandle, kServerCount> serverButton;
    ObjectHandle currentServerText, currentServerText2, chooseServerText;
    ObjectHandle tabCharacterButton, tabServersButton, tabCharacterImage, tabCharacterImageBg,
        tabServersImage, tabServersImageBg, tabContentCharacter, tabContentServers;
    Handle<game::PlayerPreview> _playerScript;
    ObjectHandle playerCharLoading, playerCharResult;
    ObjectHandle ChangeRegion, ChangeRegionButton;
    std::array<ObjectHandle, kRegionCount> regionObj, regionButton, regionPing;
    // The preview avatar's object (in the world, behind the canvas).
    ObjectHandle previewAvatar;

  private:
    Routine GetIP();
    void showPreview(const Json& record);
    void previewShown();
    void setCurrentServerTexts(bool fromSwitch);
    // A server row (child n - 1 of tabServersList), or nullptr.
    GameObject* row(int n) const;
    void armRegionButton(GameObject& row);

    PingService* pings_ = nullptr;
    std::unique_ptr<PingService> ownPings_;
    bool onPlayPage_ = true;
};

}  // namespace rot::menu
