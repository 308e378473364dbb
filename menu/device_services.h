// The two facilities of the device the menu needs: its language and opening a link (the link
// opener is the platform's, shared with the game scene). Scenes look them up as engine services
// (engine.service<DeviceLanguage>(), engine.service<LinkOpener>()) and fall back to the real ones;
// tests provide the fakes.
#pragma once

#include <string>

#include "platform/base/link_opener.h"

namespace rot::menu {

class DeviceLanguage {
  public:
    virtual ~DeviceLanguage() = default;
    // The system language as a code such as "ru", "be", "en-US" or "uk_UA.UTF-8"; "" when unknown.
    virtual std::string code() const = 0;
};

// The language of the environment: the first non-empty of $LC_ALL, $LC_MESSAGES and $LANG.
class EnvironmentDeviceLanguage final : public DeviceLanguage {
  public:
    std::string code() const override;
};

// ---- fakes for tests ----

class FixedDeviceLanguage final : public DeviceLanguage {
  public:
    explicit FixedDeviceLanguage(std::string code = "en-US") : code_(std::move(code)) {}
    std::string code() const override { return code_; }
    void set(std::string code) { code_ = std::move(code); }

  private:
    std::string code_;
};

}  // namespace rot::menu
