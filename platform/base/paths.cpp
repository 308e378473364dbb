/*
 * Picks the per-user data folder from the environment and makes a given folder ready for use. The
 * two functions are independent: the first only works out a path and creates nothing, the second
 * makes the missing folders and then proves by a real file creation that the folder takes writes.
 */
#include "platform/base/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/guid.h"

namespace rot {

namespace fs = std::filesystem;

fs::path defaultDataDir() {
    // A relative value is passed over, since the folder would then depend on the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return fs::path(xdg) / "rotlan";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else {
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* result = nullptr;
        // A user without an entry gives 0 with a null result, so both are checked. pw_dir points
        // into buf and is copied to home before buf goes away.
        if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result &&
            result->pw_dir)
            home = result->pw_dir;
    }
    if (home.empty()) return fs::path("rotlan-data");
    return fs::path(home) / ".local" / "share" / "rotlan";
}

std::optional<std::string> prepareDataDir(const fs::path& dir) {
    if (dir.empty()) return std::string("data folder: empty path");
    // Create each missing component with mode 0700 (mkdir applies the mode atomically).
    fs::path current;
    for (const auto& part : dir) {
        current /= part;
        // An absolute path starts with its root, which is not created: "/a/b" tries "/a", then
        // "/a/b".
        if (current == current.root_path()) continue;
        std::error_code ec;
        if (fs::is_directory(current, ec)) continue;
        // EEXIST passes because another process may have made the folder since the check above.
        if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
            return "data folder " + dir.string() + ": cannot create " + current.string() + ": " +
                   std::strerror(errno);
        }
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return "data folder " + dir.string() + ": exists but is not a folder";
    // access() does not see every reason a write fails (read-only mounts with root), so try one.
    const fs::path probe = dir / (".write-test-" + newGuid());
    // O_EXCL and a fresh name keep the probe from opening a file that is already there.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "data folder " + dir.string() + ": not writable: " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

}  // namespace rot
