// The command line of the rotlan program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rot::app {

struct Options {
    bool headless = false;
    std::filesystem::path dataDir;      // empty: the default data folder
    std::vector<std::string> settings;  // KEY=VALUE, applied in order before start
    std::string scene;                  // empty: the first scene
    std::filesystem::path screenshot;   // written after `frames` frames, then the program ends
    int frames = 30;
    double quitAfterSeconds = 0;              // 0: run until the window closes
    std::filesystem::path caFile;             // extra CA certificates for wss (local servers)
    std::filesystem::path assetsDir;          // empty: the assets folder next to the sources
    std::vector<std::string> buildOverrides;  // test tool: KEY=VALUE over the build settings
    std::filesystem::path inputScript;        // test tool: actions played through the event system
    bool help = false;
};

struct ParseResult {
    Options options;
    std::optional<std::string> error;  // set when the command line is wrong
};

ParseResult parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace rot::app
