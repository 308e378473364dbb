// Every settings key the program reads, with its type, in one table; and the --set rule.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/settings/settings_store.h"

namespace rot::app {

enum class SettingType { Int, Float, String };

struct SettingKey {
    std::string_view name;
    SettingType type;
};

// The declared keys, hand-over keys first.
std::span<const SettingKey> declaredSettings();
// The declared type of a key, or nullopt for a key the program does not read.
std::optional<SettingType> settingType(std::string_view key);

// Applies one "KEY=VALUE" assignment: a declared key is stored with its type, an undeclared one as
// a string. Returns an error text (and writes nothing) when there is no "=", the key is empty, or
// the value does not parse as the key's type.
std::optional<std::string> applySettingAssignment(SettingsStore& store,
                                                  std::string_view assignment);

}  // namespace rot::app
