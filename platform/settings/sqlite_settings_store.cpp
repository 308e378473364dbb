#include "platform/settings/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/base/log.h"

namespace rot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

// Larger texts would overflow SQLite's int lengths; no setting comes close.
constexpr size_t kMaxBytes = 100'000'000;

enum class OpenResult { Ok, Damaged, Failed };

bool isDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Once the file is open, a plain SQL error from reading it or from our fixed statements means
// its header or schema is not one we can use ("unsupported file format", "there is already an
// index named settings"): the file is not a settings database, not a failure of the system.
// So does running out of memory or past SQLite's length limit while reading it: a damaged record
// can claim a size of exabytes, while nothing we store comes near kMaxBytes. The file is kept
// aside, so even a genuine shortage of memory loses nothing.
bool isUnusableContent(int rc) {
    const int primary = rc & 0xFF;
    return isDamageCode(rc) || primary == SQLITE_ERROR || primary == SQLITE_NOMEM ||
           primary == SQLITE_TOOBIG;
}

// Everything one open attempt makes; closed on destruction unless released.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::map<std::string, SettingValue, std::less<>> values;

    ~Connection() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        if (db) sqlite3_close_v2(db);
    }
};

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text;
}

// Makes sure the file exists with mode 0600 before SQLite opens it, so it is never created with
// the umask's mode; SQLite gives its journal files the same mode as the database.
bool prepareFile(const fs::path& file, std::string& error) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // An unreadable existing file is handled by the damage path; report others.
        if (errno == EACCES && fs::exists(file)) return true;
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

// Prepares and drops a statement: whether it compiles against the file's schema.
int prepareOnly(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_finalize(st);
    return rc;
}

OpenResult openOnce(const fs::path& file, Connection& c, std::string& error) {
    if (!prepareFile(file, error)) return OpenResult::Failed;
    int rc = sqlite3_open_v2(file.c_str(), &c.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        error = describe(c.db, rc);
        std::error_code ec;
        if (isDamageCode(rc) || ((rc & 0xFF) == SQLITE_CANTOPEN && fs::is_regular_file(file, ec)))
            return OpenResult::Damaged;
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, 1000);

    // quick_check reads every page, so a damaged file is found now rather than on a later read.
    {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            verdict = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) {
            error = describe(c.db, rc);
            return isUnusableContent(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        if (verdict != "ok") {
            error = "integrity check failed: " + verdict.substr(0, 200);
            return OpenResult::Damaged;
        }
    }

    // A database whose "settings" is not our table is not ours. Up to the journal mode below
    // nothing is written but our table into a file that lacks it, so a file found damaged or not
    // ours is moved aside exactly as it was. Preparing statements asks SQLite's own reading of
    // the schema, whatever sqlite_master's rows say.
    {
        rc = prepareOnly(c.db, kSelectAll);
        if (rc != SQLITE_OK) {
            std::string why = describe(c.db, rc);
            // A missing table is made below. Anything else by that case-blind name (a table of
            // other columns, a view, an index) would make that fail.
            int other = prepareOnly(c.db, "SELECT 1 FROM settings");
            if (other == SQLITE_OK) {
                other = SQLITE_ERROR;
            } else {
                other = prepareOnly(c.db, kCreateTable);
                if (other != SQLITE_OK) why = describe(c.db, other);
            }
            if (other != SQLITE_OK) {
                error = "not a settings database: " + why;
                return isUnusableContent(other) ? OpenResult::Damaged : OpenResult::Failed;
            }
        }
    }

    rc = sqlite3_exec(c.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot set synchronous=FULL: " + describe(c.db, rc);
        return OpenResult::Failed;
    }

    rc = sqlite3_exec(c.db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_READONLY) {
        error = describe(c.db, rc);
        return isUnusableContent(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(c.db, kSelectAll, -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(c.db, rc);
        return isUnusableContent(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        const auto* t = sqlite3_column_text(st, 1);
        std::string type = t ? reinterpret_cast<const char*>(t) : "";
        if (type == "int") {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < INT32_MIN || v > INT32_MAX) continue;
            c.values.insert_or_assign(std::move(key), SettingValue(static_cast<int32_t>(v)));
        } else if (type == "float") {
            // SQLite stores a NaN as NULL; every other float is exact in a REAL.
            const float v = sqlite3_column_type(st, 2) == SQLITE_NULL
                                ? std::numeric_limits<float>::quiet_NaN()
                                : static_cast<float>(sqlite3_column_double(st, 2));
            c.values.insert_or_assign(std::move(key), SettingValue(v));
        } else if (type == "string") {
            const auto* s = static_cast<const char*>(sqlite3_column_blob(st, 2));
            std::string value(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            c.values.insert_or_assign(std::move(key), SettingValue(std::move(value)));
        } else {
            log::warning("settings: ignoring a value of unknown type \"" + type.substr(0, 20) +
                         "\"");
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        error = describe(c.db, rc);
        return isUnusableContent(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    if ((rc = sqlite3_prepare_v2(c.db, kUpsert, -1, &c.upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(c.db, kDelete, -1, &c.erase, nullptr)) != SQLITE_OK) {
        error = describe(c.db, rc);
        return isUnusableContent(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    // Durability: WAL with a full sync on every commit. If WAL is refused (read-only file, a file
    // system without shared memory) SQLite keeps its rollback journal, equally durable.
    char* msg = nullptr;
    rc = sqlite3_exec(c.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (isDamageCode(rc)) {
        error = describe(c.db, rc);
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

// Renames the damaged file (and its journal files, which must never be replayed into the new
// store) to "<name>.corrupt-<unix seconds>[-n]". Returns the new name of the main file, or empty.
fs::path moveAside(const fs::path& file, std::string& error) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    fs::path target;
    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        std::string name = file.string() + ".corrupt-" + std::to_string(now);
        if (n > 0) name += "-" + std::to_string(n);
        if (!fs::exists(name, ec)) {
            target = name;
            break;
        }
    }
    if (target.empty()) {
        error = "no free name to move " + file.string() + " aside";
        return {};
    }
    if (::rename(file.c_str(), target.c_str()) != 0) {
        error = "cannot move " + file.string() + " aside: " + std::strerror(errno);
        return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = file.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        const std::string to = target.string() + suffix;
        if (::rename(from.c_str(), to.c_str()) != 0) ::unlink(from.c_str());
    }
    return target;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const fs::path& file,
                                                               std::string* error) {
    std::string why;
    std::string report;
    auto c = std::make_unique<Connection>();
    OpenResult r = openOnce(file, *c, why);
    if (r == OpenResult::Damaged) {
        c.reset();  // close before renaming
        std::string moveError;
        const fs::path moved = moveAside(file, moveError);
        if (moved.empty()) {
            if (error)
                *error =
                    "settings file " + file.string() + " is damaged (" + why + "); " + moveError;
            log::error("settings: " + file.string() + " is damaged (" + why + "); " + moveError);
            return nullptr;
        }
        report = "settings file " + file.string() + " was damaged (" + why + "); moved it to " +
                 moved.string() + " and started a new store";
        log::warning("settings: " + report);
        c = std::make_unique<Connection>();
        why.clear();
        r = openOnce(file, *c, why);
    }
    if (r != OpenResult::Ok) {
        const std::string text = "cannot open settings file " + file.string() + ": " + why;
        log::error("settings: " + text);
        if (error) *error = report.empty() ? text : report + "; then " + text;
        return nullptr;
    }
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    store->file_ = file;
    store->db_ = std::exchange(c->db, nullptr);
    store->upsert_ = std::exchange(c->upsert, nullptr);
    store->delete_ = std::exchange(c->erase, nullptr);
    store->cache_ = std::move(c->values);
    if (error) *error = report;
    return store;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    if (db_) sqlite3_close_v2(db_);
}

int32_t SqliteSettingsStore::getInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return 0;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

float SqliteSettingsStore::getFloat(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return 0.0f;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string SqliteSettingsStore::getString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool SqliteSettingsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return cache_.find(key) != cache_.end();
}

void SqliteSettingsStore::setInt(std::string_view key, int32_t v) {
    set(key, SettingValue(v));
}

void SqliteSettingsStore::setFloat(std::string_view key, float v) {
    set(key, SettingValue(v));
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view v) {
    set(key, SettingValue(std::string(v)));
}

void SqliteSettingsStore::set(std::string_view key, SettingValue value) {
    std::lock_guard lock(mutex_);
    const auto* text = std::get_if<std::string>(&value);
    if (key.size() > kMaxBytes || (text && text->size() > kMaxBytes)) {
        log::error("settings: value for \"" + std::string(key.substr(0, 100)) +
                   "\" is too large to save; kept in memory only");
        cache_.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    sqlite3_stmt* st = upsert_;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(st);
    const std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        log::error("settings: could not save \"" + std::string(key.substr(0, 100)) + "\" to " +
                   file_.string() + ": " + why + "; kept in memory only");
    }
    cache_.insert_or_assign(std::string(key), std::move(value));
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto cached = cache_.find(key);
    if (cached != cache_.end()) cache_.erase(cached);
    if (key.size() > kMaxBytes) return;  // such a key is never saved
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(delete_);
    const std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    if (rc != SQLITE_DONE) {
        log::error("settings: could not delete \"" + std::string(key.substr(0, 100)) + "\" from " +
                   file_.string() + ": " + why);
    }
}

}  // namespace rot
