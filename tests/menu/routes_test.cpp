/*
 * Checks how the saved "proxyStep" decides which lobby URL a load uses. chooseLobbyRoute settles
 * the state and writes "urlSrv"; noteLobbyTimeout marks a domain load that timed out, so that the
 * next choice goes direct. The two share nothing but the settings store, so each case starts with
 * a fresh one.
 */
#include <gtest/gtest.h>

#include "menu/routes.h"
#include "platform/settings/memory_settings_store.h"

namespace rot::menu {
namespace {

const std::string kPath = "/socket.io/?EIO=4&transport=websocket";
const std::string kDomainLobby = "wss://lobby.example" + kPath;
const std::string kDirectLobby = "ws://10.1.2.3:3003" + kPath;

TEST(LobbyRoute, EveryStartSettlesTheStateAndWritesTheLobbyUrl) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* after;
        const std::string& url;
    };
    const Case cases[] = {
        {nullptr, "justLaunched", kDomainLobby},
        {"", "justLaunched", kDomainLobby},
        {"justLaunched", "justLaunched", kDomainLobby},
        {"failedDirectSoProxy", "failedDirectSoProxySet", kDirectLobby},
        {"failedDirectSoProxySet", "justLaunched", kDomainLobby},
        // A damaged value starts over on the domain route rather than keeping an old game URL.
        {"garbage", "justLaunched", kDomainLobby},
        {"JUSTLAUNCHED", "justLaunched", kDomainLobby},
    };
    for (const Case& c : cases) {
        MemorySettingsStore s;
        // Seeding a URL shows that both routes overwrite "urlSrv" instead of filling it only when
        // it is absent.
        s.setString("urlSrv", "ws://10.9.9.9:3010" + kPath);  // a game server from an earlier load
        if (c.stored) s.setString("proxyStep", c.stored);
        chooseLobbyRoute(s, "lobby.example", "10.1.2.3");
        EXPECT_EQ(s.getString("proxyStep"), c.after) << (c.stored ? c.stored : "(absent)");
        EXPECT_EQ(s.getString("urlSrv"), c.url) << (c.stored ? c.stored : "(absent)");
    }
}

TEST(LobbyRoute, OnlyTheDomainRouteTurnsToTheDirectOneOnATimeOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"justLaunched", "failedDirectSoProxy"},
        {"failedDirectSoProxySet", "failedDirectSoProxySet"},
        {"failedDirectSoProxy", "failedDirectSoProxy"},
    };
    for (const auto& [before, after] : cases) {
        MemorySettingsStore s;
        s.setString("proxyStep", before);
        noteLobbyTimeout(s);
        EXPECT_EQ(s.getString("proxyStep"), after) << before;
    }
}

TEST(LobbyRoute, TimeOutsAlternateTheRoutes) {
    MemorySettingsStore s;
    std::vector<std::string> urls;
    // Load 0 finds no state and takes the domain; its time-out leaves failedDirectSoProxy. Load 1
    // turns that into failedDirectSoProxySet and goes direct, and its time-out changes nothing.
    // Load 2 therefore falls back to justLaunched and the domain, and load 3 goes direct again.
    for (int load = 0; load < 4; ++load) {
        chooseLobbyRoute(s, "lobby.example", "10.1.2.3");
        urls.push_back(s.getString("urlSrv"));
        noteLobbyTimeout(s);
    }
    EXPECT_EQ(urls,
              (std::vector<std::string>{kDomainLobby, kDirectLobby, kDomainLobby, kDirectLobby}));
}

}  // namespace
}  // namespace rot::menu
