// The data folder, where the settings store, the log and saved games live.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rot {

// $XDG_DATA_HOME/rotlan when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/rotlan (the home folder from the password database when HOME is unset;
// "./rotlan-data" as a last resort).
std::filesystem::path defaultDataDir();

// Creates the folder and its missing parents (new folders get mode 0700) and checks that a file
// can be created in it. Returns nullopt on success, else an error text naming the folder.
std::optional<std::string> prepareDataDir(const std::filesystem::path& dir);

}  // namespace rot
