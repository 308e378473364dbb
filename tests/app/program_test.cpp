// Runs the real program binary headless, as a player or a script would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/settings/sqlite_settings_store.h"
#include "tests/support/png_check.h"

namespace rot::app {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
    const fs::path d =
        fs::temp_directory_path() / ("rotlan-program-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    return d;
}

int run(const std::string& args) {
    const std::string cmd = std::string(ROTLAN_BINARY_PATH) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, HeadlessScreenshotWithEnglishAndRussianTextIsNotBlank) {
    const fs::path dir = freshDir("shot");
    const fs::path png = dir / "shot.png";
    fs::create_directories(dir);
    ASSERT_EQ(run("--headless --data-dir " + dir.string() + " --scene start --screenshot " +
                  png.string() + " --frames 3"),
              0);
    const auto png1 = test::summarizePng(png);
    ASSERT_TRUE(png1);
    EXPECT_EQ(png1->width, 1280);
    EXPECT_EQ(png1->height, 720);
    EXPECT_GT(png1->distinctColours, 50u);  // text edges, sprites and a gradient line
}

TEST(Program, SetWritesTypedSettingsThatSurviveTheProcess) {
    const fs::path dir = freshDir("set");
    ASSERT_EQ(run("--headless --data-dir " + dir.string() +
                  " --set port=3500 --set userToken=ABCDEF0123456789 --quit-after 0.1"),
              0);
    std::string error;
    auto store = SqliteSettingsStore::open(dir / "settings.db", &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->getInt("port"), 3500);
    EXPECT_EQ(store->getString("userToken"), "ABCDEF0123456789");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "settings.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A real SDL window on a virtual display, screenshot taken through the program's own option.
// Real SDL windows on a virtual display, screenshots taken through the program's own option:
// the start scene and the toolkit scene.
TEST(Program, RealWindowUnderXvfbTakesScreenshots) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run missing";
    const fs::path dir = freshDir("window");
    fs::create_directories(dir);
    for (const std::string scene : {"start", "toolkit"}) {
        const fs::path png = dir / (scene + ".png");
        // System graphics libraries keep allocations to the end of the process; they are not ours.
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " +
            std::string(ROTLAN_BINARY_PATH) + " --data-dir " + dir.string() + " --scene " + scene +
            " --screenshot " + png.string() + " --frames 10 >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << scene;
        const auto shot = test::summarizePng(png);
        ASSERT_TRUE(shot) << scene;
        EXPECT_EQ(shot->width, 1280);
        EXPECT_GT(shot->distinctColours, 50u) << scene;
    }
}

TEST(Program, ClearErrorsAndNonZeroExits) {
    const fs::path dir = freshDir("err");
    EXPECT_EQ(run("--no-such-option"), 2);
    EXPECT_EQ(run("--headless --data-dir " + dir.string() + " --set port=abc"), 2);
    EXPECT_EQ(run("--headless --data-dir " + dir.string() + " --scene nowhere"), 2);
    EXPECT_EQ(run("--headless --data-dir /proc/rotlan-cannot-be-here --quit-after 0.1"), 1);
}

}  // namespace
}  // namespace rot::app
