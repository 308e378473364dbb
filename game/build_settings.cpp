/*
 * Holds one set of defaults for the whole program and turns a "KEY=VALUE" text into a write to one
 * field. The shared instance is const, so applyBuildOverride() works on a separate BuildSettings
 * that its caller owns. It looks the key up in a table of text fields and then in a table of
 * flags, and the first match ends the call.
 */
#include "game/build_settings.h"

namespace rot {

const BuildSettings& buildSettings() {
    static const BuildSettings settings;
    return settings;
}

std::optional<std::string> applyBuildOverride(BuildSettings& b, std::string_view assignment) {
    // The split is at the first '=', so a value may hold more of them: "newsLink=x?a=1" stores
    // "x?a=1".
    const size_t eq = assignment.find('=');
    if (eq == std::string_view::npos)
        return "expected KEY=VALUE, got \"" + std::string(assignment) + "\"";
    const std::string_view key = assignment.substr(0, eq);
    const std::string value(assignment.substr(eq + 1));
    const std::pair<std::string_view, std::string*> text[] = {
        {"lobbyHost", &b.lobbyHost},
        {"lobbyAddress", &b.lobbyAddress},
        {"bedWarsAddress", &b.bedWarsAddress},
        {"productDomain", &b.productDomain},
        {"storeLink", &b.storeLink},
        {"policyLink", &b.policyLink},
        {"socialLink", &b.socialLink},
        {"photoSocialLink", &b.photoSocialLink},
        {"newsLink", &b.newsLink},
        {"supportEmail", &b.supportEmail},
        {"houseBuildingAddress", &b.houseBuildingAddress},
    };
    for (const auto& [name, field] : text)
        if (key == name) {
            *field = value;
            return std::nullopt;
        }
    const std::pair<std::string_view, bool*> flags[] = {
        {"testMode", &b.testMode},
        {"cloudSignInFails", &b.cloudSignInFails},
    };
    for (const auto& [name, field] : flags)
        if (key == name) {
            // Tested before the write, so a refused flag keeps its old value.
            if (value != "0" && value != "1") return std::string(name) + " takes 0 or 1";
            *field = value == "1";
            return std::nullopt;
        }
    return "no build setting named \"" + std::string(key) + "\"";
}

}  // namespace rot
