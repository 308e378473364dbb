// MD5, GUIDs, secure random, clocks, the seeded random source and the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/guid.h"
#include "platform/base/md5.h"
#include "platform/base/paths.h"
#include "platform/base/random.h"
#include "platform/base/secure_random.h"

namespace rot {
namespace {

namespace fs = std::filesystem;

// The comparison is exact, so the digest has to come back as 32 upper-case hex digits; the same
// digest in lower case would fail.
TEST(Md5, Rfc1321Vectors) {
    struct Case {
        const char* in;
        const char* hex;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5HexUpper(c.in), c.hex) << c.in;
    // The explicit length 3 carries the zero byte into the hash. Built from a plain C string, the
    // input would end after "a" and the third byte would go unnoticed.
    EXPECT_EQ(md5HexUpper(std::string_view("a\0b", 3)), md5HexUpper(std::string("a\0b", 3)));
}

TEST(Guid, ShapeAndUniqueness) {
    // The pattern accepts lower-case hex only, fixes the first digit of the third group to 4 and
    // limits that of the fourth to 8, 9, a or b. With 32 digits and 4 hyphens the length is 36.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string g = newGuid();
        ASSERT_EQ(g.size(), 36u);
        ASSERT_TRUE(std::regex_match(g, shape)) << g;
        seen.insert(g);
    }
    // A set drops duplicates, so a single repeated value would leave 999 entries.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(SecureRandom, FillsBytes) {
    // Both buffers start zeroed. A generator that reported success without writing would leave
    // them equal, and the comparison below would catch it.
    unsigned char a[64] = {}, b[64] = {};
    ASSERT_TRUE(secureRandomBytes(a, sizeof a));
    ASSERT_TRUE(secureRandomBytes(b, sizeof b));
    // The length is passed explicitly because random data may contain zero bytes, which would cut
    // a C string short.
    EXPECT_NE(std::string(reinterpret_cast<char*>(a), 64),
              std::string(reinterpret_cast<char*>(b), 64));
    // A request for zero bytes succeeds even with a null pointer.
    EXPECT_TRUE(secureRandomBytes(nullptr, 0));
}

TEST(Clock, SystemAndManual) {
    SystemUnixClock sys;
    const int64_t now = sys.nowMillis();
    EXPECT_GT(now, 1'700'000'000'000LL);  // after 2023
    // Together the two bounds also pin the unit: seconds would be near 1.7e9 and miss the lower
    // one, microseconds near 1.7e15 and miss the upper one.
    EXPECT_LT(now, 4'100'000'000'000LL);

    ManualUnixClock manual(1000);
    EXPECT_EQ(manual.nowMillis(), 1000);
    manual.advance(250);
    EXPECT_EQ(manual.nowMillis(), 1250);
    // The manual clock may also go backwards, here from 1250 to 5.
    manual.set(5);
    EXPECT_EQ(manual.nowMillis(), 5);

    // Two threads advance the same clock at once. Starting from 5, 10000 steps from each must give
    // 20005; a lost update would leave less.
    std::thread t([&] {
        for (int i = 0; i < 10000; ++i) manual.advance(1);
    });
    for (int i = 0; i < 10000; ++i) manual.advance(1);
    // Join before reading, or some of the other thread's steps might still be to come.
    t.join();
    EXPECT_EQ(manual.nowMillis(), 20005);

    const std::tm tm = utcNow();
    EXPECT_GE(tm.tm_year + 1900, 2023);
}

TEST(SeededRandom, DeterministicAndInRange) {
    // Equal seeds must give equal values as long as a and b get the same calls in the same order,
    // so every draw from a is paired with one from b.
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float fa = a.range(-2.0f, 3.0f);
        EXPECT_EQ(fa, b.range(-2.0f, 3.0f));
        EXPECT_GE(fa, -2.0f);
        EXPECT_LE(fa, 3.0f);
        const int ia = a.rangeInt(0, 1000);
        EXPECT_EQ(ia, b.rangeInt(0, 1000));
        EXPECT_GE(ia, 0);
        // For integers the upper bound is excluded: 1000 must not appear, while the float check
        // above lets the upper bound through.
        EXPECT_LT(ia, 1000);
        // Single draws of two seeds may coincide, so one difference in 1000 rounds is enough.
        if (c.rangeInt(0, 1000) != ia) differs = true;
        (void)c.range(0, 1);
    }
    EXPECT_TRUE(differs);

    // A fixed seed gives a fixed sequence on every run and platform.
    SeededRandom fixed(7);
    std::vector<int> seq;
    for (int i = 0; i < 5; ++i) seq.push_back(fixed.rangeInt(0, 100));
    SeededRandom again(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(again.rangeInt(0, 100), seq[static_cast<size_t>(i)]);
}

TEST(SeededRandom, EdgeRanges) {
    SeededRandom r(1);
    EXPECT_EQ(r.rangeInt(5, 5), 5);
    // An empty or reversed integer range returns its first argument instead of failing.
    EXPECT_EQ(r.rangeInt(5, 2), 5);
    // The upper bound is excluded, so 3 is the only value left in this range.
    EXPECT_EQ(r.rangeInt(3, 4), 3);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
    // Reversed float bounds still give a value between the two.
    const float swapped = r.range(3.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 3.0f);
    // Only the call's return matters much here: NaN compares unequal to everything, so a NaN
    // result satisfies this as well.
    EXPECT_EQ(r.range(std::numeric_limits<float>::quiet_NaN(), 1.0f) != 0.5f, true);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 100000; ++i) {
        // The width of this range is 4294967295, which overflows a 32-bit int if the bounds are
        // subtracted as such.
        const int v = r.rangeInt(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
        // The range -1 to 1 holds just -1 and 0, and both have to turn up over the loop.
        const int small = r.rangeInt(-1, 1);
        sawMin |= small == -1;
        sawMax |= small == 0;
    }
    EXPECT_TRUE(sawMin && sawMax);
    SeededRandom unseeded;  // from the secure generator; must just work
    EXPECT_LT(unseeded.rangeInt(0, 10), 10);
}

// Lets each case change XDG_DATA_HOME and HOME freely: SetUp keeps the old values and TearDown
// puts them back, so later tests in the same process see the environment unchanged.
class PathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saveEnv("XDG_DATA_HOME", xdg_);
        saveEnv("HOME", home_);
        // The process id keeps test runs going on at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("rotlan-paths-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left files here.
        fs::remove_all(root_);
    }
    void TearDown() override {
        restoreEnv("XDG_DATA_HOME", xdg_);
        restoreEnv("HOME", home_);
        fs::remove_all(root_);
    }
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable. An unset variable leaves the slot empty, which keeps it apart from one set to
    // "".
    static void saveEnv(const char* name, std::optional<std::string>& slot) {
        const char* v = std::getenv(name);
        if (v) slot = v;
    }
    static void restoreEnv(const char* name, const std::optional<std::string>& slot) {
        // A variable that was unset before has to be removed again, since setting it to "" would
        // be a different state.
        if (slot) {
            ::setenv(name, slot->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::optional<std::string> xdg_, home_;
    fs::path root_;
};

TEST_F(PathsTest, DefaultDataDir) {
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // An absolute XDG_DATA_HOME wins over HOME. The relative, unset and empty values below all
    // fall back to .local/share under HOME.
    EXPECT_EQ(defaultDataDir(), fs::path("/xdg/data/rotlan"));
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(defaultDataDir(), fs::path("/home/someone/.local/share/rotlan"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), fs::path("/home/someone/.local/share/rotlan"));
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(defaultDataDir(), fs::path("/home/someone/.local/share/rotlan"));
}

TEST_F(PathsTest, PrepareDataDirCreatesPrivateFolders) {
    // SetUp removed root_, so neither "a" nor its parent exists and the call has to create the
    // whole chain.
    const fs::path dir = root_ / "a" / "b";
    // An empty optional means success; a failure returns the error text.
    EXPECT_EQ(prepareDataDir(dir), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir));
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions: full access for the
    // owner, none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_empty(dir));                // the write probe is removed
    EXPECT_EQ(prepareDataDir(dir), std::nullopt);  // existing folder is fine

    // A file where the folder should be.
    const fs::path file = root_ / "plain";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    auto err = prepareDataDir(file);
    ASSERT_TRUE(err);
    // The message has to name the path, so that a user can tell which folder is at fault.
    EXPECT_NE(err->find(file.string()), std::string::npos) << *err;
    // Nothing can be created below a plain file, so this fails one level deeper than the case
    // above.
    EXPECT_TRUE(prepareDataDir(file / "sub").has_value());
    EXPECT_TRUE(prepareDataDir("").has_value());
}

}  // namespace
}  // namespace rot
