/*
 * Checks that the in-memory and the SQLite settings stores agree on typed reads, and that the
 * SQLite one keeps its values through a reopen, a killed process, a damaged file and a locked
 * database. Shared behaviour runs in a parameterized fixture. The file cases write through one
 * store, close it by leaving a scope, then read through a second one, so what they see must have
 * come from the file. Helpers look at file modes and raw bytes without going through the store,
 * and a log capture lets tests check what was reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/base/log.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"

namespace rot {
namespace {

namespace fs = std::filesystem;

// A folder that lives as long as the object. It must be built inside a running test, because
// current_test_info() is null outside one.
class TempDir {
  public:
    TempDir() {
        // The process id keeps parallel test processes apart. A parameterized test's name holds a
        // slash, as in ".../0", so the path can be two levels deep and needs create_directories.
        path_ = fs::temp_directory_path() /
                ("rotlan-settings-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files here, and a test must not start
        // on them.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Captures log lines for the duration of a test.
class LogCapture {
  public:
    // The sink holds this object's address, so the capture has to stay in place while it is
    // installed. The destructor takes the sink out before the lines are destroyed.
    LogCapture() {
        log::setStderr(false);
        log::setSink([this](log::Level level, std::string_view line) {
            // The view is copied, since the text behind it need not outlive the call.
            lines.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() {
        // This puts back fixed settings, not the ones found at construction, so two captures must
        // not overlap.
        log::setSink(nullptr);
        log::setStderr(true);
    }
    bool has(log::Level level, std::string_view part) const {
        for (const auto& [l, text] : lines)
            if (l == level && text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<log::Level, std::string>> lines;
};

// Opens a store that is expected to be in order. The error starts as "unset", so finding it empty
// proves that open() wrote to it. A store that replaced a damaged file comes with a message and
// would fail here. The result can still be null, so callers assert on it.
std::unique_ptr<SqliteSettingsStore> openStore(const fs::path& file) {
    std::string error = "unset";
    auto store = SqliteSettingsStore::open(file, &error);
    EXPECT_TRUE(store) << error;
    EXPECT_EQ(error, "");
    return store;
}

// Gives the permission bits alone. A failed stat gives 0, which does not match the 0600 the tests
// expect.
mode_t fileMode(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists the databases that were set aside. The rfind call with position 0 is a prefix test. Side
// files are skipped so that one moved database counts once: "settings.db.corrupt-1" is listed,
// "settings.db.corrupt-1-wal" is not.
std::vector<fs::path> movedAside(const fs::path& dir, const std::string& name) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(name + ".corrupt-", 0) == 0 && n.find("-wal") == std::string::npos &&
            n.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// --- The contract every store keeps, run on both implementations.

using StoreFactory = std::function<std::unique_ptr<SettingsStore>(const fs::path&)>;

// The parameter chooses the implementation, so one test body holds both to the same behaviour. The
// folder is a fixture member and so outlives the store a test body makes.
class StoreContract : public ::testing::TestWithParam<const char*> {
  protected:
    std::unique_ptr<SettingsStore> make() {
        // The comparison goes through std::string because comparing two const char* would compare
        // addresses. A parameter other than "memory" gives the file store.
        if (std::string(GetParam()) == "memory") return std::make_unique<MemorySettingsStore>();
        return openStore(dir_.path() / "settings.db");
    }
    TempDir dir_;
};

TEST_P(StoreContract, TypesAbsentValuesAndOtherTypeReads) {
    auto s = make();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getInt("none"), 0);
    EXPECT_EQ(s->getFloat("none"), 0.0f);
    EXPECT_EQ(s->getString("none"), "");
    EXPECT_FALSE(s->hasKey("none"));

    s->setInt("rank", -7);
    s->setFloat("zoom", 0.1f);
    s->setString("lang", "ru");
    s->setString("empty", "");
    s->setInt("max", std::numeric_limits<int32_t>::max());
    s->setInt("min", std::numeric_limits<int32_t>::min());

    EXPECT_EQ(s->getInt("rank"), -7);
    // Compared exactly, not within a tolerance: 0.1 has no finite binary form, so a store that
    // went through rounded text could return a neighbouring float.
    EXPECT_EQ(s->getFloat("zoom"), 0.1f);
    EXPECT_EQ(s->getString("lang"), "ru");
    // An empty string is a stored value. getString() gives "" for an absent key too, so only
    // hasKey() tells the two apart.
    EXPECT_TRUE(s->hasKey("empty"));
    EXPECT_EQ(s->getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s->getInt("min"), std::numeric_limits<int32_t>::min());

    // Reads of another type give that type's default, with no conversion.
    EXPECT_EQ(s->getInt("zoom"), 0);
    EXPECT_EQ(s->getInt("lang"), 0);
    EXPECT_EQ(s->getFloat("rank"), 0.0f);
    EXPECT_EQ(s->getString("rank"), "");
    EXPECT_EQ(s->getString("zoom"), "");

    // A set of another type replaces value and type.
    s->setString("rank", "5");
    // The text "5" is not parsed as a number, and the old -7 must not show through either.
    EXPECT_EQ(s->getInt("rank"), 0);
    EXPECT_EQ(s->getString("rank"), "5");

    s->deleteKey("rank");
    EXPECT_FALSE(s->hasKey("rank"));
    EXPECT_EQ(s->getString("rank"), "");
    s->deleteKey("never-there");  // harmless
    EXPECT_TRUE(s->hasKey("lang"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values("memory", "sqlite"));

// --- The file store.

TEST(SqliteSettingsStore, ReopenFindsEverythingWritten) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    {
        auto s = openStore(file);
        ASSERT_TRUE(s);
        s->setInt("a", 1);
        // The second write to one key must replace the first; line by line appending would show up
        // as a 1 after the reopen.
        s->setInt("a", 2);
        // The floats sit at the edges of the type: the largest finite value, the smallest
        // subnormal, a fraction that has to be rounded, then NaN and an infinity. NaN is a case of
        // its own in SQLite, which turns a bound NaN double into NULL.
        s->setFloat("f", 3.4028235e38f);
        s->setFloat("tiny", 1.4e-45f);
        s->setFloat("third", 1.0f / 3.0f);
        s->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s->setFloat("inf", -std::numeric_limits<float>::infinity());
        s->setString("s", "x");
        s->setString("gone", "y");
        s->deleteKey("gone");
    }
    auto s = openStore(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getInt("a"), 2);
    EXPECT_EQ(s->getFloat("f"), 3.4028235e38f);
    EXPECT_EQ(s->getFloat("tiny"), 1.4e-45f);
    EXPECT_EQ(s->getFloat("third"), 1.0f / 3.0f);
    // NaN compares unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(s->getFloat("nan")));
    EXPECT_EQ(s->getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(s->getString("s"), "x");
    EXPECT_FALSE(s->hasKey("gone"));
    EXPECT_EQ(s->getFloat("a"), 0.0f);  // the type survives the reopen too
}

TEST(SqliteSettingsStore, HostileAndNonAsciiKeysAndValuesRoundTrip) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    // Keys and values that break a store which pastes them into SQL text or treats them as C
    // strings. The entry with embedded zero bytes gives its lengths, 7 and 9, because a string
    // built from the bare literal would stop at "nul".
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"it's", "say \"hi\""},
        {"'; DROP TABLE settings; --", "'); DELETE FROM settings; --"},
        {"\" OR 1=1 --", "\\'\\\""},
        {"имя", "Привет, мир"},
        {"", "empty key"},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"long", std::string(100000, 'z')},
    };
    {
        auto s = openStore(file);
        ASSERT_TRUE(s);
        for (const auto& [k, v] : pairs) s->setString(k, v);
    }
    auto s = openStore(file);
    ASSERT_TRUE(s);
    for (const auto& [k, v] : pairs) {
        EXPECT_TRUE(s->hasKey(k)) << k;
        EXPECT_EQ(s->getString(k), v) << k;
    }
    // A store that cut the key at its zero byte would have written "nul" instead.
    EXPECT_FALSE(s->hasKey("nul"));
    s->deleteKey("'; DROP TABLE settings; --");
    EXPECT_FALSE(s->hasKey("'; DROP TABLE settings; --"));
    // Another key still being there shows that the delete removed one row and did not run the text
    // of its key.
    EXPECT_TRUE(s->hasKey("имя"));
}

TEST(SqliteSettingsStore, FileModeIsPrivate) {
    TempDir dir;
    const fs::path fresh = dir.path() / "fresh.db";
    {
        auto s = openStore(fresh);
        ASSERT_TRUE(s);
        s->setString("accessKey", "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(fileMode(fresh), 0600u);
        // Side files are checked while the store is open, because SQLite can remove them on close.
        // Which of them exist depends on the journal mode, so an absent one is passed over.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const fs::path side = fresh.string() + suffix;
            if (fs::exists(side)) {
                EXPECT_EQ(fileMode(side), 0600u) << side;
            }
        }
    }
    EXPECT_EQ(fileMode(fresh), 0600u);

    // An existing file with a loose mode is tightened on open, keeping its data.
    ::chmod(fresh.c_str(), 0644);
    auto s = openStore(fresh);
    ASSERT_TRUE(s);
    EXPECT_EQ(fileMode(fresh), 0600u);
    EXPECT_EQ(s->getString("accessKey"), "0123456789abcdef0123456789abcdef");
}

// A write must be on disk when the call returns: the child is killed right after it.
TEST(SqliteSettingsStore, SurvivesKillRightAfterWrite) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    {
        // This store is closed before the fork, since an open SQLite connection must not be
        // carried into a child process.
        auto s = openStore(file);
        ASSERT_TRUE(s);
        s->setInt("before", 1);
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child leaves the gtest macros alone and ends by _exit or a signal, so it runs no
        // destructors and does not remove the folder the parent still needs. Exit code 3 means the
        // open failed, 4 that the kill did not end it.
        std::string error;
        auto s = SqliteSettingsStore::open(file, &error);
        if (!s) ::_exit(3);
        // The store is still open when the signal comes, so nothing can be put off until its
        // destructor. The kernel keeps what a killed process has already written, so this covers
        // the death of the process and not a power cut.
        s->setString("accessKey", "fedcba9876543210fedcba9876543210");
        s->setInt("before", 2);
        s->setFloat("volume", 0.75f);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto s = openStore(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getString("accessKey"), "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(s->getInt("before"), 2);
    EXPECT_EQ(s->getFloat("volume"), 0.75f);
}

// One way to spoil a file. make gets the path where the store will look and leaves the spoilt file
// there; an ASSERT inside it returns from that function alone, not from the test.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

TEST(SqliteSettingsStore, DamagedFileIsMovedAsideAndANewStoreStarts) {
    const DamagedCase cases[] = {
        {"random bytes",
         [](const fs::path& p) {
             std::string bytes;
             // A fixed seed gives the same bytes on each run. The unsigned arithmetic wraps by
             // definition, and the top byte is used because the low bits of such a generator
             // repeat after few steps.
             uint32_t x = 12345;
             for (int i = 0; i < 8192; ++i) {
                 x = x * 1103515245u + 12345u;
                 bytes.push_back(static_cast<char>(x >> 24));
             }
             writeBytes(p, bytes);
         }},
        {"text file", [](const fs::path& p) { writeBytes(p, "lang=ru\nvolume=1\n"); }},
        {"foreign database",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             // This is a sound SQLite file with a table of the right name but other columns, so
             // opening the file without an error proves nothing about its contents.
             sqlite3_exec(db, "CREATE TABLE settings(a, b); INSERT INTO settings VALUES(1, 2);",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"unsupported schema format",
         [](const fs::path& p) {
             {
                 // A real store writes the file first. Closing it at the end of the scope comes
                 // before the bytes are read and changed.
                 auto s = openStore(p);
                 ASSERT_TRUE(s);
                 s->setString("lang", "ru");
             }
             std::string bytes = readBytes(p);
             // The field fills bytes 44 to 47, so the file needs at least 48 of them. Four bytes
             // replace four, which leaves the rest at its offsets.
             ASSERT_GT(bytes.size(), 48u);
             bytes.replace(44, 4, "\x6d\x61\x74\x20");  // the header's schema format number
             writeBytes(p, bytes);
         }},
        {"a schema record claiming exabytes",
         [](const fs::path& p) {
             // The sample is read from the source tree, so the build has to define
             // ROTLAN_SOURCE_DIR and the tree must be there at run time.
             writeBytes(p, readBytes(fs::path(ROTLAN_SOURCE_DIR) /
                                     "fuzz/settings/regressions/schema-record-of-exabytes"));
         }},
        {"an index named settings",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             // Tables, indexes and views share one set of names in SQLite, so this index occupies
             // the name a settings table would need.
             sqlite3_exec(db, "CREATE TABLE t(a); CREATE INDEX settings ON t(a);", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"a view named Settings with the table's columns",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             // SQLite ignores case in names, and the view offers columns called key, type and
             // value. A check of names alone would accept it, yet a plain view cannot be written
             // to.
             sqlite3_exec(db,
                          "CREATE TABLE t(a); CREATE VIEW Settings AS SELECT a AS key, a AS type, "
                          "a AS value FROM t;",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"damaged page",
         [](const fs::path& p) {
             {
                 auto s = openStore(p);
                 ASSERT_TRUE(s);
                 // 300 values of 200 bytes come to 60000 bytes, so the data spreads well past the
                 // range overwritten below.
                 for (int i = 0; i < 300; ++i)
                     s->setString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 8192u);
             // The first 4096 bytes, with the file header, stay intact. The file therefore still
             // looks like a database, and the damage shows only once the content behind the header
             // is read.
             for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
             writeBytes(p, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "settings.db";
        c.make(file);
        // Side files go first, since a leftover write-ahead log could supply good pages in place
        // of the damaged ones. The copy for the later comparison is taken after that.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
        const std::string original = readBytes(file);

        // Installed after make() has run, so log lines from building the file are not among those
        // searched.
        LogCapture capture;
        std::string error;
        auto s = SqliteSettingsStore::open(file, &error);
        // Here open() gives both a store and a message: the message reports the replacement and
        // does not mean failure.
        ASSERT_TRUE(s) << error;
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;

        const auto moved = movedAside(dir.path(), "settings.db");
        // Fatal, because the lines below index moved[0].
        ASSERT_EQ(moved.size(), 1u);
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing the binary contents.
        EXPECT_TRUE(readBytes(moved[0]) == original);  // kept byte for byte, never emptied
        EXPECT_NE(error.find(moved[0].string()), std::string::npos) << error;
        EXPECT_TRUE(capture.has(log::Level::Warning, moved[0].string()));

        // The "damaged page" case wrote this key, so its absence shows that the new store started
        // blank.
        EXPECT_FALSE(s->hasKey("key1"));
        s->setString("lang", "en");
        s.reset();
        // openStore() also demands an empty error, so the replacement must open without a second
        // damage report.
        auto again = openStore(file);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->getString("lang"), "en");
        EXPECT_EQ(fileMode(file), 0600u);
    }
}

TEST(SqliteSettingsStore, MissingFolderFailsWithAReason) {
    TempDir dir;
    LogCapture capture;
    std::string error;
    auto s = SqliteSettingsStore::open(dir.path() / "no" / "such" / "settings.db", &error);
    EXPECT_FALSE(s);
    EXPECT_NE(error.find("settings.db"), std::string::npos) << error;
    // The search covers the existing parent, as directory_iterator throws on a missing folder. An
    // open that fails for lack of a folder must not be taken for damage.
    EXPECT_TRUE(movedAside(dir.path(), "settings.db").empty());
}

// A write that cannot reach the disk (here: another process holds the write lock) logs an error,
// keeps the value for this session and leaves the store usable.
TEST(SqliteSettingsStore, FailedWriteLogsAndKeepsValueInMemory) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    auto s = openStore(file);
    ASSERT_TRUE(s);
    s->setInt("coins", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement and leave
    // the store free to write. This second connection plays the part of the other process.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture capture;
        s->setInt("coins", 2);
        s->setString("accessKey", "secret-value-never-logged");
        EXPECT_TRUE(capture.has(log::Level::Error, "coins"));
        // The failure may name the key but must not reveal the value, so each captured line is
        // searched at whatever level it was logged.
        for (const auto& [level, line] : capture.lines)
            EXPECT_EQ(line.find("secret-value"), std::string::npos) << line;
    }
    // The file still holds 1 at this point, so the 2 can only come from memory.
    EXPECT_EQ(s->getInt("coins"), 2);
    EXPECT_EQ(s->getString("accessKey"), "secret-value-never-logged");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // With the lock gone a new write gets through. The failed write of the other key is not
    // repeated along with it, as the reopened store shows.
    s->setInt("coins", 3);
    s.reset();
    auto again = openStore(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getInt("coins"), 3);
    EXPECT_FALSE(again->hasKey("accessKey"));  // that write never reached the disk
}

}  // namespace
}  // namespace rot
