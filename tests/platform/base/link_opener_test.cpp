// The platform's link opener: which addresses it takes, and that the real one starts the opener
// with the address as one argument, never through a shell.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/link_opener.h"
#include "tests/support/saved_env.h"

namespace rot {
namespace {

using test::SavedEnv;

TEST(LinkOpener, AcceptsOnlyWebAndMailAddresses) {
    // The scheme is matched without regard to case. A right scheme is not enough: a space or
    // newline in the address refuses it, and so does "https:" with nothing after it.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/policy", true},
        {"http://127.0.0.1:8080/news", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:help@example.org?subject=I%20need%20help", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"ftp://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"", false},
        {"https:", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(isOpenableUrl(url), ok) << url;
}

TEST(LinkOpener, TheRealOpenerRefusesOtherSchemesBeforeStartingAnything) {
    XdgLinkOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("-v"));
}

TEST(LinkOpener, TheRealOpenerPassesTheUrlAsOneArgumentWithNoShell) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("menu_opener_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "args.txt";
    const fs::path marker = dir / "ran";
    {
        // This fake opener writes each argument in brackets on its own line. It fills a .tmp file
        // and then renames it, so args.txt never exists half written.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \""
               << out.string() << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string()
               << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    SavedEnv path("PATH");
    // The fake comes first in the search path; the system directories stay because the script
    // calls mv.
    setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);

    // Shell syntax in a URL stays text: nothing runs but the opener, and it gets one argument.
    const std::string url = "https://example.org/?q=$(touch%20" + marker.string() + ");echo|x`id`";
    XdgLinkOpener opener;
    ASSERT_TRUE(opener.open(url));
    // The script runs in another process, so its output may appear after open returns. Waits at
    // most 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // A URL split into several arguments would give several bracketed lines.
    EXPECT_EQ(got.str(), "[" + url + "]\n");
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rot
