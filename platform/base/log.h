// The platform log: one line per call, to stderr and to a file in the data folder.
//
// Every line is made safe before it reaches any sink, in this order:
//   1. values registered with addSecret() (the access key) are replaced by "***" wherever they
//      appear, also inside JSON text;
//   2. control characters and bytes that are not UTF-8 are escaped ("\n", "\x1b", ...), so one
//      call is one line and a server's text cannot drive the terminal;
//   3. a line longer than kMaxLineBytes is cut, with a note of how much was left out.
// Secrets are replaced before the cut, so a cut never leaves part of a key behind.
//
// Repeats are limited per kind, a kind being the place in the code that writes the line: of the
// debug, warning and error lines of one kind, the first `burst` in an interval are written, the
// rest counted, and one summary line gives their number when the interval is over. Info lines
// (the program's own account of what happened) are not limited.
//
// The log file rotates: when it would grow past its size limit it is renamed to "<name>.1"
// (replacing an older one) and a new file is begun, both with mode 0600.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rot::log {

enum class Level { Debug, Info, Warning, Error };

// The place in the code that writes a line, taken by a default argument at the call. Not
// std::source_location: clang 14 finds none in this standard library, while the builtins used
// here are in both compilers.
struct CallSite {
    const char* file = "";
    unsigned lineNumber = 0;

    static constexpr CallSite current(const char* file = __builtin_FILE(),
                                      unsigned line = __builtin_LINE()) noexcept {
        return {file, line};
    }
    constexpr const char* file_name() const noexcept { return file; }
    constexpr unsigned line() const noexcept { return lineNumber; }
};

// Longest message text a line keeps, after secrets are replaced and controls escaped.
inline constexpr std::size_t kMaxLineBytes = 4096;
// What a caller should give at most for a preview of a payload: the line's room plus a margin, so
// a secret that straddles the cut is still whole when it is replaced.
inline constexpr std::size_t kPreviewBytes = kMaxLineBytes + 1024;
// The log file's size limit unless openFile() is given another.
inline constexpr std::uintmax_t kDefaultFileBytes = 8 * 1024 * 1024;

// Writes one line at the given level. Safe to call from any thread.
void write(Level level, std::string_view message, CallSite where = CallSite::current());

// log::debug(text), log::info(text), log::warning(text), log::error(text): write() at that level.
template <Level L>
struct LevelWriter {
    void operator()(std::string_view message, CallSite where = CallSite::current()) const {
        write(L, message, where);
    }
};
inline constexpr LevelWriter<Level::Debug> debug{};
inline constexpr LevelWriter<Level::Info> info{};
inline constexpr LevelWriter<Level::Warning> warning{};
inline constexpr LevelWriter<Level::Error> error{};

// For a line whose text is costly to build (a payload preview): true when a line of this kind
// would be written now; false counts it as left out. Write an admitted line with writeAdmitted.
bool admit(Level level, const CallSite& where);
void writeAdmitted(Level level, std::string_view message);

// A warning whose text `make()` builds only when it will be written.
template <class MakeText>
void warningWith(MakeText&& make, CallSite where = CallSite::current()) {
    if (admit(Level::Warning, where)) writeAdmitted(Level::Warning, make());
}

// The repeat limits. `nowMillis` is the clock of the intervals (a steady clock when empty).
struct Limits {
    int burst = 10;
    std::int64_t intervalMillis = 10000;
    std::function<std::int64_t()> nowMillis;
};
void setLimits(Limits limits);
// Forgets every count; owed summaries are not written.
void resetLimits();
// Writes the summaries of every kind that has lines left out, now.
void flush();

// Registers a value that must never be printed; empty values and values shorter than 4 characters
// are ignored. removeSecret() forgets one.
void addSecret(std::string value);
void removeSecret(const std::string& value);
void clearSecrets();

// Also appends every line to this file (created with mode 0600), rotating it at `maxBytes`.
// Returns false when it can't be opened; the log then goes on to stderr only.
bool openFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kDefaultFileBytes);
// Writes the owed summaries and closes the file.
void closeFile();

// Stderr output on or off (tests turn it off to keep their output short).
void setStderr(bool enabled);

// A capture hook for tests: receives every line as written (redacted, escaped, cut). Pass nullptr
// to remove it. Setting a sink also starts the repeat counts afresh, so a new capture sees the
// first lines of every kind.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

}  // namespace rot::log
