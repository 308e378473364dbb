// The settings store on disk: one SQLite file, one table, every write durable before the call
// returns (synchronous=FULL, one transaction per write, no batching). The file holds the access
// key, so it is kept at mode 0600 (an existing file's mode is fixed on open). Reads come from a
// copy in memory loaded at open. Thread-safe.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/settings/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rot {

class SqliteSettingsStore final : public SettingsStore {
  public:
    // Opens the store at `file`, creating it (mode 0600) when absent; the folder must exist.
    //
    // A file that is damaged or is not a settings database is never emptied in place: it is
    // renamed to "<name>.corrupt-<unix seconds>" (with its journal files), a warning line naming
    // it is logged, and a new empty store is started. The store is then returned AND `*error`
    // (when not null) holds the text describing what happened.
    //
    // Returns nullptr, with the reason in `*error`, when no store can be opened at all (missing
    // folder, lock held by another process, I/O error). On a clean open `*error` is cleared.
    static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file,
                                                     std::string* error);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    // A write that cannot be saved (disk full, read-only file, lock) logs an error line naming the
    // key (never the value) and keeps the new value in memory for this session.
    void setInt(std::string_view key, int32_t v) override;
    void setFloat(std::string_view key, float v) override;
    void setString(std::string_view key, std::string_view v) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;

    const std::filesystem::path& file() const { return file_; }

  private:
    SqliteSettingsStore() = default;
    void set(std::string_view key, SettingValue value);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::map<std::string, SettingValue, std::less<>> cache_;
};

}  // namespace rot
