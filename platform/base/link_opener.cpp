/*
 * Checks a URL's scheme and bytes, then hands it to a child process. A refused URL starts nothing.
 * True from open() means only that the child was started, since its exit status is dropped.
 */
#include "platform/base/link_opener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/base/log.h"

extern char** environ;

namespace rot {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    const bool schemeOk = startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://") ||
                          startsWithNoCase(url, "mailto:");
    if (!schemeOk) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and fail the <= 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool XdgLinkOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log::warning("link refused: not an http, https or mailto address");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number comes back as the result, not in errno.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::warning(std::string("cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // The opener may run for a while (it can start a browser); reap it without waiting here.
    std::thread([pid] {
        // `pid` is captured by value because open() returns before the child ends.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace rot
