// The two facilities of the device the menu needs: its language and opening a link. Scenes look
// them up as engine services (engine.service<DeviceLanguage>(), engine.service<LinkOpener>()) and
// fall back to the real ones; tests provide the fakes below.
#pragma once

#include <string>
#include <vector>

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

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Hands the URL to the platform's opener. Returns false (with a log line) for a URL that is
    // not "https://", "http://" or "mailto:", or when the opener can't be started.
    virtual bool open(const std::string& url) = 0;
};

// True for the URLs a LinkOpener accepts: an "https://", "http://" or "mailto:" prefix (any case
// of the scheme) and no control characters or spaces.
bool isOpenableUrl(const std::string& url);

// Starts `xdg-open URL` with posix_spawnp and an argument vector (never through a shell) and reaps
// it in the background.
class XdgLinkOpener final : public LinkOpener {
  public:
    bool open(const std::string& url) override;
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

// Records the URLs it was asked to open (the refused ones too, in `refused`).
class RecordingLinkOpener final : public LinkOpener {
  public:
    bool open(const std::string& url) override {
        if (!isOpenableUrl(url)) {
            refused.push_back(url);
            return false;
        }
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace rot::menu
