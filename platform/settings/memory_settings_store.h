// A settings store that lives in memory only, for tests. Same read rules as every store (see
// settings_store.h). Thread-safe.
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/settings/settings_store.h"

namespace rot {

class MemorySettingsStore final : public SettingsStore {
  public:
    int32_t getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int32_t v) override;
    void setFloat(std::string_view key, float v) override;
    void setString(std::string_view key, std::string_view v) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;

    // Number of keys held.
    size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, SettingValue, std::less<>> values_;
};

}  // namespace rot
