// Opening a web page or a new e-mail with the platform's opener. Scenes look the opener up as an
// engine service (engine.service<LinkOpener>()) and fall back to the real one; tests provide the
// recording fake below.
#pragma once

#include <string>
#include <vector>

namespace rot {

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

}  // namespace rot
