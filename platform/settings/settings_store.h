// The persisted key-value store the whole game keeps its settings in (int, float and string
// values by key).
//
// Reads never fail: an absent key reads 0, 0.0f or "". Each key holds one value of one type; a
// read of another type than the one stored gives that type's default (getInt of a string key is
// 0, getString of an int key is ""), with no conversion, as the mobile engines' preference stores
// do. A set of any type replaces the key's value and type. hasKey is true for a key of any type.
// Keys and values are arbitrary bytes (UTF-8 expected); nothing is interpreted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace rot {

class SettingsStore {
  public:
    virtual ~SettingsStore();
    virtual int32_t getInt(std::string_view key) const = 0;         // absent or other type: 0
    virtual float getFloat(std::string_view key) const = 0;         // absent or other type: 0
    virtual std::string getString(std::string_view key) const = 0;  // absent or other type: ""
    virtual void setInt(std::string_view key, int32_t v) = 0;
    virtual void setFloat(std::string_view key, float v) = 0;
    virtual void setString(std::string_view key, std::string_view v) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
};

// One stored value, shared by the implementations.
using SettingValue = std::variant<int32_t, float, std::string>;

}  // namespace rot
