// Settings fixed when the program is built: the servers and links it knows. The defaults point at
// the local development servers, so a fresh build talks to `devserver/`.
//
// Who writes it: nobody at run time; the program may replace fields from its --build option (a
// test tool) before any scene starts, and each scene copies the settings when it starts. An
// unknown key or a bad value of an override is refused with an error text, changing nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rot {

struct BuildSettings {
    // The lobby server of the menu scene.
    std::string lobbyHost = "127.0.0.1";
    std::string lobbyAddress = "127.0.0.1";
    // The game server the bed-wars switch sends the player to (port 3506).
    std::string bedWarsAddress = "127.0.0.1";
    // The domain whose host names the test mode rewrites ("eu1.<domain>" -> "eu1test.<domain>").
    std::string productDomain = "rotlan.localhost";
    bool testMode = false;
    // Links the menus open.
    std::string storeLink = "http://127.0.0.1:8080/androidLink.php";
    std::string policyLink = "http://127.0.0.1:8080/policy.php";
    std::string socialLink = "http://127.0.0.1:8080/community";
    std::string photoSocialLink = "http://127.0.0.1:8080/photos";
    std::string newsLink = "http://127.0.0.1:8080/news";
    std::string supportEmail = "support@rotlan.localhost";
    // The address the house tile template is loaded from.
    std::string houseBuildingAddress = "objects/HouseBuilding";
    // The local stand-in of the sign-in and saved-games service refuses every sign-in (tests).
    bool cloudSignInFails = false;
};

// The settings this build was made with.
const BuildSettings& buildSettings();

// A test tool: replaces one field from "KEY=VALUE" (the field's name as above; testMode and
// cloudSignInFails take 0 or 1), so end-to-end tests can point the program at servers on free
// ports. Returns an error text for an unknown key or a bad value.
std::optional<std::string> applyBuildOverride(BuildSettings& settings, std::string_view assignment);

}  // namespace rot
