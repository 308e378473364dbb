// One mutex guards the secrets, the outputs and the sink, so lines never interleave and a sink
// removed by setSink(nullptr) is never called afterwards.
//
// Redaction: each secret is replaced wherever it appears, compared without regard to ASCII case
// (a hex key may be upper-cased on the way), and also in its JSON-escaped form. Line breaks in a
// message are written as "\n" / "\r" so that one call is always one line.
//
// The sink receives the redacted message text without the time and level prefix (tests compare
// it); stderr and the file get the full line "YYYY-MM-DD HH:MM:SS.mmm [level] message".
// A sink that itself writes to the log has that nested line dropped (it would deadlock).
#include "platform/base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

namespace rot::log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> secrets;  // longest first, each with its JSON-escaped form after
    std::vector<std::string> registered;
    int fd = -1;
    bool toStderr = true;
    Sink sink;
};

State& state() {
    static State* s = new State();  // never destroyed: logging from static destructors is fine
    return *s;
}

thread_local bool tInsideLog = false;

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Finds `needle` in `hay` from `pos`, ignoring ASCII case.
size_t findIgnoreCase(std::string_view hay, std::string_view needle, size_t pos) {
    if (needle.size() > hay.size()) return std::string_view::npos;
    for (size_t i = pos; i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && lowerAscii(hay[i + k]) == lowerAscii(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

std::string redact(std::string text, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        std::string out;
        size_t pos = 0;
        bool any = false;
        while (true) {
            size_t hit = findIgnoreCase(text, secret, pos);
            if (hit == std::string::npos) break;
            any = true;
            out.append(text, pos, hit - pos);
            out += "***";
            pos = hit + secret.size();
        }
        if (any) {
            out.append(text, pos, std::string::npos);
            text = std::move(out);
        }
    }
    return text;
}

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

std::string timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return buf;
}

void writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
}

// Rebuilds the match list: every secret and its JSON-escaped form, longest first.
void rebuildSecrets(State& s) {
    s.secrets.clear();
    for (const auto& v : s.registered) {
        s.secrets.push_back(v);
        std::string escaped =
            nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        escaped = escaped.substr(1, escaped.size() - 2);
        if (escaped != v) s.secrets.push_back(escaped);
        std::string asciiEscaped =
            nlohmann::json(v).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
        asciiEscaped = asciiEscaped.substr(1, asciiEscaped.size() - 2);
        if (asciiEscaped != v && asciiEscaped != escaped) s.secrets.push_back(asciiEscaped);
    }
    std::sort(s.secrets.begin(), s.secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

}  // namespace

void write(Level level, std::string_view message) {
    if (tInsideLog) return;
    State& s = state();
    std::lock_guard lock(s.mutex);
    tInsideLog = true;
    try {
        const std::string text = oneLine(redact(std::string(message), s.secrets));
        std::string line = timestamp();
        line += " [";
        line += levelName(level);
        line += "] ";
        line += text;
        line += '\n';
        if (s.toStderr) writeAll(STDERR_FILENO, line);
        if (s.fd >= 0) writeAll(s.fd, line);
        if (s.sink) s.sink(level, text);
    } catch (...) {
        // Logging never throws to its caller (allocation failure, a throwing sink).
    }
    tInsideLog = false;
}

void addSecret(std::string value) {
    if (value.size() < 4) return;
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (std::find(s.registered.begin(), s.registered.end(), value) != s.registered.end()) return;
    s.registered.push_back(std::move(value));
    rebuildSecrets(s);
}

void removeSecret(const std::string& value) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.registered.erase(std::remove(s.registered.begin(), s.registered.end(), value),
                       s.registered.end());
    rebuildSecrets(s);
}

void clearSecrets() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.registered.clear();
    s.secrets.clear();
}

bool openFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);  // an existing file may have been created with a looser mode
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) ::close(s.fd);
    s.fd = fd;
    return true;
}

void closeFile() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

void setStderr(bool enabled) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void setSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace rot::log
