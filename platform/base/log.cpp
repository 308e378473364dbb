// One mutex guards the secrets, the repeat counts, the outputs and the sink, so lines never
// interleave and a sink removed by setSink(nullptr) is never called afterwards.
//
// Redaction: each secret is replaced wherever it appears, compared without regard to ASCII case
// (a hex key may be upper-cased on the way), and also in its JSON-escaped forms.
//
// The sink receives the message text without the time and level prefix (tests compare it);
// stderr and the file get the full line "YYYY-MM-DD HH:MM:SS.mmm [level] message".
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
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/text.h"

namespace rot::log {
namespace {

constexpr std::int64_t kSweepMillis = 1000;

// One kind of line: the place in the code that writes it.
struct KindKey {
    const char* file;
    std::uint_least32_t line;
    bool operator==(const KindKey& o) const { return file == o.file && line == o.line; }
};
struct KindKeyHash {
    std::size_t operator()(const KindKey& k) const {
        return std::hash<const void*>()(k.file) ^ (std::size_t{k.line} * 0x9E3779B97F4A7C15ull);
    }
};
struct KindCount {
    Level level = Level::Warning;
    std::int64_t windowStart = 0;
    int written = 0;
    std::uint64_t leftOut = 0;
};

struct State {
    std::mutex mutex;
    std::vector<std::string> secrets;  // longest first, each with its JSON-escaped forms
    std::vector<std::string> registered;
    int fd = -1;
    std::filesystem::path path;
    std::uintmax_t maxBytes = kDefaultFileBytes;
    std::uintmax_t size = 0;
    bool toStderr = true;
    Sink sink;
    Limits limits;
    std::unordered_map<KindKey, KindCount, KindKeyHash> kinds;
    std::int64_t lastSweep = 0;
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

// Keeps at most kMaxLineBytes, never ending inside a UTF-8 sequence.
void cut(std::string& text, size_t originalSize) {
    if (text.size() <= kMaxLineBytes) return;
    size_t keep = kMaxLineBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text.resize(keep);
    text += " ... (cut; " + std::to_string(originalSize) + " bytes in all)";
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

std::filesystem::path previousFile(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    p += ".1";
    return p;
}

int openPrivate(const std::filesystem::path& path, int extraFlags) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | extraFlags, 0600);
    if (fd >= 0) ::fchmod(fd, 0600);  // an existing file may have been created with a looser mode
    return fd;
}

// The file is full: it becomes the previous one and a new one begins.
void rotate(State& s) {
    ::close(s.fd);
    std::error_code ec;
    std::filesystem::rename(s.path, previousFile(s.path), ec);
    // Without the rename the file starts over, so it stays bounded all the same.
    s.fd = openPrivate(s.path, O_TRUNC);
    s.size = 0;
}

void toFile(State& s, std::string_view line) {
    if (s.fd < 0) return;
    if (s.size > 0 && s.size + line.size() > s.maxBytes) rotate(s);
    if (s.fd < 0) return;
    writeAll(s.fd, line);
    s.size += line.size();
}

// The part of a long message that is redacted and written: its first kPreviewBytes, less the tail
// where a secret cut off by that limit would begin (a secret wholly inside is kept whole, to be
// replaced).
std::string head(std::string_view message, const State& s) {
    if (message.size() <= kPreviewBytes) return std::string(message);
    const std::string_view h = message.substr(0, kPreviewBytes);
    size_t end = h.size();
    if (!s.secrets.empty()) {
        const size_t longest = s.secrets.front().size();
        end = longest <= h.size() ? h.size() - (longest - 1) : 0;
        for (const auto& secret : s.secrets) {
            const size_t from = end >= secret.size() ? end - secret.size() + 1 : 0;
            for (size_t hit = findIgnoreCase(h, secret, from);
                 hit != std::string_view::npos && hit < end;
                 hit = findIgnoreCase(h, secret, hit + 1))
                end = std::max(end, hit + secret.size());
        }
    }
    return std::string(h.substr(0, end));
}

// Writes one line to every output; the state is locked.
void emit(State& s, Level level, std::string_view message) {
    std::string text = redact(head(message, s), s.secrets);
    text = escapeControls(text);
    cut(text, message.size());
    std::string line = timestamp();
    line += " [";
    line += levelName(level);
    line += "] ";
    line += text;
    line += '\n';
    if (s.toStderr) writeAll(STDERR_FILENO, line);
    toFile(s, line);
    if (s.sink) s.sink(level, text);
}

std::int64_t nowMillis(const State& s) {
    if (s.limits.nowMillis) return s.limits.nowMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string fileName(const char* path) {
    std::string_view p = path ? path : "";
    const size_t slash = p.find_last_of('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

void summarize(State& s, const KindKey& key, KindCount& k, std::int64_t now) {
    if (k.leftOut > 0) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", (now - k.windowStart) / 1000.0);
        emit(s, k.level,
             "[log] " + std::to_string(k.leftOut) + " more line(s) from " + fileName(key.file) +
                 ":" + std::to_string(key.line) + " left out in " + seconds + " s");
    }
    k.windowStart = now;
    k.written = 0;
    k.leftOut = 0;
}

// Summaries of the kinds whose interval is over, at most once per sweep period.
void sweep(State& s, std::int64_t now) {
    if (now - s.lastSweep < kSweepMillis) return;
    s.lastSweep = now;
    for (auto& [key, k] : s.kinds)
        if (k.leftOut > 0 && now - k.windowStart >= s.limits.intervalMillis)
            summarize(s, key, k, now);
}

bool admitLocked(State& s, Level level, const CallSite& where) {
    const std::int64_t now = nowMillis(s);
    sweep(s, now);
    if (level == Level::Info) return true;
    const KindKey key{where.file_name(), where.line()};
    auto [it, added] = s.kinds.try_emplace(key);
    KindCount& k = it->second;
    if (added) {
        k.level = level;
        k.windowStart = now;
    } else if (now - k.windowStart >= s.limits.intervalMillis) {
        summarize(s, key, k, now);
    }
    if (k.written < s.limits.burst) {
        ++k.written;
        return true;
    }
    ++k.leftOut;
    return false;
}

void flushLocked(State& s) {
    const std::int64_t now = nowMillis(s);
    for (auto& [key, k] : s.kinds)
        if (k.leftOut > 0) summarize(s, key, k, now);
}

// Rebuilds the match list: every secret and its JSON-escaped forms, longest first.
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

// Runs `body` with the state locked, unless this thread is already inside the log.
template <class Body>
auto locked(Body&& body, decltype(body(state())) whenNested) {
    if (tInsideLog) return whenNested;
    State& s = state();
    std::lock_guard lock(s.mutex);
    tInsideLog = true;
    auto result = whenNested;
    try {
        result = body(s);
    } catch (...) {
        // Logging never throws to its caller (allocation failure, a throwing sink).
    }
    tInsideLog = false;
    return result;
}

}  // namespace

bool admit(Level level, const CallSite& where) {
    return locked([&](State& s) { return admitLocked(s, level, where); }, false);
}

void writeAdmitted(Level level, std::string_view message) {
    locked(
        [&](State& s) {
            emit(s, level, message);
            return true;
        },
        false);
}

void write(Level level, std::string_view message, CallSite where) {
    locked(
        [&](State& s) {
            if (admitLocked(s, level, where)) emit(s, level, message);
            return true;
        },
        false);
}

void setLimits(Limits limits) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.limits = std::move(limits);
    s.kinds.clear();
    s.lastSweep = 0;
}

void resetLimits() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.kinds.clear();
}

void flush() {
    locked(
        [](State& s) {
            flushLocked(s);
            return true;
        },
        false);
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

bool openFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    int fd = openPrivate(path, 0);
    if (fd < 0) return false;
    struct stat st {};
    const std::uintmax_t size = ::fstat(fd, &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    ::chmod(previousFile(path).c_str(), 0600);  // an older previous file, if any
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) ::close(s.fd);
    s.fd = fd;
    s.path = path;
    s.maxBytes = maxBytes;
    s.size = size;
    return true;
}

void closeFile() {
    flush();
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
    s.kinds.clear();
}

}  // namespace rot::log
