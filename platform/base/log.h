// The platform log: one line per call, to stderr and to a file in the data folder.
//
// Values registered with addSecret() (the access key) are replaced by "***" wherever they appear in
// a line, also inside JSON text, before the line reaches any sink.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rot::log {

enum class Level { Debug, Info, Warning, Error };

// Writes one line at the given level. Safe to call from any thread.
void write(Level level, std::string_view message);

inline void debug(std::string_view message) {
    write(Level::Debug, message);
}
inline void info(std::string_view message) {
    write(Level::Info, message);
}
inline void warning(std::string_view message) {
    write(Level::Warning, message);
}
inline void error(std::string_view message) {
    write(Level::Error, message);
}

// Registers a value that must never be printed; empty values and values shorter than 4 characters
// are ignored. removeSecret() forgets one.
void addSecret(std::string value);
void removeSecret(const std::string& value);
void clearSecrets();

// Also appends every line to this file (created with mode 0600). Returns false when it can't be
// opened; the log then goes on to stderr only.
bool openFile(const std::filesystem::path& path);
void closeFile();

// Stderr output on or off (tests turn it off to keep their output short).
void setStderr(bool enabled);

// A capture hook for tests: receives every (already redacted) line. Pass nullptr to remove it.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

}  // namespace rot::log
