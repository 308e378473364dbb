/*
 * Checks how one key=value text becomes a stored setting. The declared settings give each key its
 * type; applySettingAssignment converts the value to it and writes to the store, or returns an
 * error and leaves the store alone.
 */
#include <gtest/gtest.h>

#include "app/settings_keys.h"
#include "platform/settings/memory_settings_store.h"

namespace rot::app {
namespace {

TEST(SettingAssignment, StoresDeclaredKeysWithTheirTypeAndOthersAsText) {
    MemorySettingsStore s;
    EXPECT_FALSE(applySettingAssignment(s, "port=3500"));
    EXPECT_FALSE(applySettingAssignment(s, "cameraScale=7.2"));
    EXPECT_FALSE(applySettingAssignment(s, "userToken=0123456789ABCDEF"));
    EXPECT_FALSE(applySettingAssignment(s, "somethingElse=42"));
    // The value contains equals signs of its own, so the text is split at the first one only.
    EXPECT_FALSE(applySettingAssignment(
        s, "urlSrv=ws://127.0.0.1:3100/socket.io/?EIO=4&transport=websocket"));
    EXPECT_EQ(s.getInt("port"), 3500);
    EXPECT_EQ(s.getString("port"), "");  // stored as an integer, not as text
    EXPECT_FLOAT_EQ(s.getFloat("cameraScale"), 7.2f);
    EXPECT_EQ(s.getString("userToken"), "0123456789ABCDEF");
    EXPECT_EQ(s.getString("somethingElse"), "42");
    // An undeclared key is kept as text even when it looks like a number, so reading it as an
    // integer gives 0.
    EXPECT_EQ(s.getInt("somethingElse"), 0);
    EXPECT_EQ(s.getString("urlSrv"), "ws://127.0.0.1:3100/socket.io/?EIO=4&transport=websocket");
}

TEST(SettingAssignment, RefusesValuesOfTheWrongTypeAndWritesNothing) {
    MemorySettingsStore s;
    for (const char* bad : {"port=abc", "port=3.5", "port=", "setFps=99999999999",
                            "cameraScale=big", "noequals", "=x"}) {
        EXPECT_TRUE(applySettingAssignment(s, bad)) << bad;
    }
    // Several refused assignments named these keys, and none left even a default value behind.
    EXPECT_FALSE(s.hasKey("port"));
    EXPECT_FALSE(s.hasKey("cameraScale"));
}

TEST(SettingKeys, DeclaredOnceEach) {
    const auto keys = declaredSettings();
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i].name, keys[j].name);
    EXPECT_EQ(settingType("port"), SettingType::Int);
    EXPECT_EQ(settingType("lang"), SettingType::String);
    EXPECT_FALSE(settingType("unknown"));
}

}  // namespace
}  // namespace rot::app
