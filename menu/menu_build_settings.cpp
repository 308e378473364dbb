/*
 * Chooses the values the menu connects and links with, preferring a MenuBuildSettings service over
 * values copied from the general build settings.
 */
#include "menu/menu_build_settings.h"

#include "platform/core/engine.h"

namespace rot::menu {

MenuBuildSettings MenuBuildSettings::from(const BuildSettings& build) {
    // photoSocialLink is not assigned below, so it keeps its member default on this path.
    MenuBuildSettings s;
    s.lobbyHost = build.lobbyHost;
    s.lobbyAddress = build.lobbyAddress;
    s.storeLink = build.storeLink;
    s.policyLink = build.policyLink;
    s.socialLink = build.socialLink;
    s.newsLink = build.newsLink;
    s.supportEmail = build.supportEmail;
    return s;
}

MenuBuildSettings menuBuildSettings(const Engine& engine) {
    if (const auto* own = engine.service<MenuBuildSettings>()) return *own;
    if (const auto* build = engine.service<BuildSettings>()) return MenuBuildSettings::from(*build);
    return {};
}

}  // namespace rot::menu
