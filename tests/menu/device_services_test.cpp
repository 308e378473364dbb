// The device language read from the environment.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menu/device_services.h"
#include "tests/support/saved_env.h"

namespace rot::menu {
namespace {

using test::SavedEnv;

TEST(EnvironmentDeviceLanguage, ReadsLcAllThenLcMessagesThenLang) {
    SavedEnv all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    // The object is made before the variables are set and later answers follow each change, so the
    // environment is read on every call.
    EnvironmentDeviceLanguage device;
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(device.code(), "uk_UA.UTF-8");
    // An empty value counts as unset: LC_ALL gives way to LC_MESSAGES without being removed.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(device.code(), "de_DE.UTF-8");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(device.code(), "en_US.UTF-8");
    unsetenv("LANG");
    EXPECT_EQ(device.code(), "");
}

}  // namespace
}  // namespace rot::menu
