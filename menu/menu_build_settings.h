// The build's values the menu uses: the lobby server of both routes, the outward pages and the
// support address. Taken from the program's BuildSettings (an engine service) where it has them;
// the build has one social page, which the menu's first social button opens, and no page of its
// own for the photo network's button, so that one is kept here.
#pragma once

#include <string>

#include "app/build_settings.h"

namespace rot {
class Engine;
}

namespace rot::menu {

struct MenuBuildSettings {
    std::string lobbyHost = "127.0.0.1";
    std::string lobbyAddress = "127.0.0.1";
    std::string storeLink = "http://127.0.0.1:8080/store";
    std::string policyLink = "http://127.0.0.1:8080/policy";
    std::string socialLink = "http://127.0.0.1:8080/community";
    std::string photoSocialLink = "http://127.0.0.1:8080/photos";
    std::string newsLink = "http://127.0.0.1:8080/news";
    std::string supportEmail = "support@rotlan.localhost";

    static MenuBuildSettings from(const BuildSettings& build);
};

// The engine's MenuBuildSettings service, else its BuildSettings service, else the defaults.
MenuBuildSettings menuBuildSettings(const Engine& engine);

}  // namespace rot::menu
