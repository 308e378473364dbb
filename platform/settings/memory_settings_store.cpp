/*
 * Keeps the settings in a mutex-guarded map of variants: setters replace the whole variant, and
 * getters return its content only when it holds the requested type.
 */
#include "platform/settings/memory_settings_store.h"

namespace rot {

int32_t MemorySettingsStore::getInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if gives null for another type: after setInt("volume", 5), getFloat("volume") is 0.0f
    // although hasKey is true.
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

float MemorySettingsStore::getFloat(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string MemorySettingsStore::getString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    // Returns a copy, so the caller's string stays valid after the lock is released and the key is
    // overwritten.
    return v ? *v : std::string();
}

void MemorySettingsStore::setInt(std::string_view key, int32_t v) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), SettingValue(v));
}

void MemorySettingsStore::setFloat(std::string_view key, float v) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), SettingValue(v));
}

void MemorySettingsStore::setString(std::string_view key, std::string_view v) {
    std::lock_guard lock(mutex_);
    // Key and text are both copied, so the caller's buffers need not outlive the call.
    values_.insert_or_assign(std::string(key), SettingValue(std::string(v)));
}

bool MemorySettingsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemorySettingsStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

size_t MemorySettingsStore::size() const {
    std::lock_guard lock(mutex_);
    return values_.size();
}

}  // namespace rot
