/*
 * Keeps one constant table that pairs each settings key with a value type, and uses it to turn a
 * "KEY=VALUE" text into a typed write to a SettingsStore. The text is split, the key is looked up
 * in the table, the value is parsed as the type found, and the store is written last, so a
 * rejected text leaves it unchanged. Nothing is remembered between calls.
 */
#include "app/settings_keys.h"

#include <array>

#include "platform/base/format.h"

namespace rot::app {

namespace {
constexpr std::array kKeys{
    // Hand-over between the menu and the game scene.
    SettingKey{"urlSrv", SettingType::String},
    SettingKey{"ip", SettingType::String},
    SettingKey{"port", SettingType::Int},
    SettingKey{"server", SettingType::Int},
    SettingKey{"region", SettingType::String},
    SettingKey{"userToken", SettingType::String},
    SettingKey{"lang", SettingType::String},
    SettingKey{"proxyStep", SettingType::String},
    // The menu's own.
    SettingKey{"acceptedPolicy", SettingType::String},
    SettingKey{"firstUserToken", SettingType::String},
    SettingKey{"newUser", SettingType::String},
    // The game scene's options.
    SettingKey{"cameraScale", SettingType::Float},
    SettingKey{"soundOff", SettingType::Int},
    SettingKey{"setFps", SettingType::Int},
    SettingKey{"hideChat", SettingType::String},
    SettingKey{"filterChat", SettingType::String},
    SettingKey{"hideNames", SettingType::String},
    SettingKey{"hideBars", SettingType::String},
    SettingKey{"tUI", SettingType::String},
    SettingKey{"coords2", SettingType::String},
    SettingKey{"dynamicCam", SettingType::Int},
    SettingKey{"newLvl", SettingType::String},
    SettingKey{"mapScale", SettingType::Float},
    SettingKey{"quests", SettingType::String},
    SettingKey{"chatRules", SettingType::String},
    SettingKey{"npc", SettingType::Int},
};
}  // namespace

// The span views the static table, so it stays valid after the call and copies nothing.
std::span<const SettingKey> declaredSettings() {
    return kKeys;
}

std::optional<SettingType> settingType(std::string_view key) {
    // Names are compared whole and with case, so "Port" does not find "port".
    for (const SettingKey& k : kKeys)
        if (k.name == key) return k.type;
    return std::nullopt;
}

std::optional<std::string> applySettingAssignment(SettingsStore& store, std::string_view text) {
    // Only the first "=" splits the text: "userToken=a=b" gives the value "a=b", and "lang=" gives
    // an empty value, which a String key accepts.
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return "expected KEY=VALUE, got \"" + std::string(text) + "\"";
    const std::string_view key = text.substr(0, eq);
    const std::string_view value = text.substr(eq + 1);
    if (key.empty()) return std::string("the key before \"=\" is empty");
    // An undeclared key falls back to String, so "foo=1" is stored as the text "1".
    switch (settingType(key).value_or(SettingType::String)) {
        case SettingType::Int: {
            const auto v = parseInt32(value);
            if (!v)
                return "\"" + std::string(key) + "\" takes an integer, not \"" +
                       std::string(value) + "\"";
            store.setInt(key, *v);
            return std::nullopt;
        }
        case SettingType::Float: {
            const auto v = parseFloat(value);
            if (!v)
                return "\"" + std::string(key) + "\" takes a number, not \"" + std::string(value) +
                       "\"";
            store.setFloat(key, *v);
            return std::nullopt;
        }
        case SettingType::String:
            store.setString(key, value);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace rot::app
