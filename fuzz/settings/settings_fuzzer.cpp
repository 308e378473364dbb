// The settings file as found on disk, damaged or crafted: the input is the file's bytes.
//
// Checked: the store always opens; a file it calls damaged is moved aside byte for byte and a new
// store starts; a file it opens cleanly is not moved. Every key the file holds is read with every
// type, the file stays at mode 0600, and after a write and a reopen (which must be clean) the
// written value and every earlier reading are the same.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/base/log.h"
#include "platform/settings/sqlite_settings_store.h"

namespace {

namespace fs = std::filesystem;

// One folder per process (fork mode runs several of these at once), removed at exit. Memory
// backed when possible: every settings write syncs the file.
struct WorkDir {
    fs::path path;
    WorkDir() {
        const char* env = std::getenv("TMPDIR");
        std::error_code ec;
        const std::string base = env && *env                        ? env
                                 : fs::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                                    : "/tmp";
        std::string pattern = base + "/rotlan-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) rot::fuzz::fail("cannot make a work folder", pattern);
        path = pattern;
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& workDir() {
    static const WorkDir dir;
    return dir.path;
}

void clearDir(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys the file's settings table holds, read past the store (any type, in any shape).
std::vector<std::string> keysInFile(const fs::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM settings LIMIT 64", -1, &st, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
                keys.emplace_back(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return keys;
}

// Everything the store answers for one key, floats by their bits (NaN is a value here).
struct Reading {
    bool has;
    int32_t i;
    uint32_t f;
    std::string s;
    bool operator==(const Reading&) const = default;
};

Reading readKey(const rot::SettingsStore& store, const std::string& key) {
    Reading r{store.hasKey(key), store.getInt(key), std::bit_cast<uint32_t>(store.getFloat(key)),
              store.getString(key)};
    // A key holds one value of one type: at most one typed read differs from its default.
    const int set = (r.i != 0) + (r.f != 0) + !r.s.empty();
    ROT_FUZZ_CHECK(set <= 1 && (r.has || set == 0), key);
    return r;
}

int errorLines = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A failed save shows only as an error line, so every line must reach the count.
    static const bool counting = [] {
        rot::log::setLimits({.burst = std::numeric_limits<int>::max()});
        rot::log::setSink([](rot::log::Level level, std::string_view) {
            if (level == rot::log::Level::Error) ++errorLines;
        });
        return true;
    }();
    (void)counting;
    const fs::path& dir = workDir();
    clearDir(dir);
    const fs::path file = dir / "settings.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::vector<std::string> keys = keysInFile(file);

    std::string report;
    auto store = rot::SqliteSettingsStore::open(file, &report);
    ROT_FUZZ_CHECK(store, report);
    std::vector<fs::path> moved;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm") && !name.ends_with("-journal"))
            moved.push_back(e.path());
    }
    if (report.empty()) {
        ROT_FUZZ_CHECK(moved.empty(), "a clean open moved the file");
    } else {
        ROT_FUZZ_CHECK(moved.size() == 1, report);
        ROT_FUZZ_CHECK(readAll(moved[0]) == rot::fuzz::asText(data, size),
                       "not kept byte for byte");
        for (const std::string& k : keys) ROT_FUZZ_CHECK(!store->hasKey(k), "key of a moved file");
    }
    struct stat st {};
    ROT_FUZZ_CHECK(::stat(file.c_str(), &st) == 0 && (st.st_mode & 0777) == 0600, report);

    std::vector<Reading> before;
    for (const std::string& k : keys) before.push_back(readKey(*store, k));

    const std::string written = "written \xE2\x9C\x93";
    errorLines = 0;
    store->setString("fuzz.written", written);
    const bool saved = errorLines == 0;
    ROT_FUZZ_CHECK(store->getString("fuzz.written") == written, report);
    store.reset();

    std::string again;
    store = rot::SqliteSettingsStore::open(file, &again);
    ROT_FUZZ_CHECK(store && again.empty(), again);
    if (saved) ROT_FUZZ_CHECK(store->getString("fuzz.written") == written, report);
    for (size_t n = 0; n < keys.size(); ++n) {
        if (keys[n] == "fuzz.written") continue;
        ROT_FUZZ_CHECK(readKey(*store, keys[n]) == before[n], keys[n]);
    }
    return 0;
}
