/*
 * Checks the logger from call to output: secrets are masked, control characters escaped, long
 * lines cut, repeats limited, and the result is sent to a sink and, once opened, a file. The
 * logger's settings are shared by the whole process, so the fixture sets them before each test and
 * puts them back afterwards. Tests compare what the sink collected with the text read back from
 * the file. Cases that read the finished file close it first, and those that use a fake clock or
 * limits restore the defaults.
 */
#include "platform/base/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace rot {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own and a sink that records lines in lines_, with stderr
// output turned off.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setStderr(false);
        log::clearSecrets();
        // The lambda holds this, so it must not stay installed after the fixture is gone. It locks
        // because one test logs from two threads.
        log::setSink([this](log::Level level, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(line));
        });
        dir_ = fs::temp_directory_path() /
               ("rotlan-log-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "rotlan.log";
    }
    void TearDown() override {
        // The sink goes first because it refers to this object; the file is closed before its
        // directory is removed.
        log::setSink(nullptr);
        log::closeFile();
        log::clearSecrets();
        log::setStderr(true);
        fs::remove_all(dir_);
    }
    std::string fileText() const {
        std::ifstream in(file_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::mutex mutex_;
    std::vector<std::pair<log::Level, std::string>> lines_;
    fs::path dir_;
    fs::path file_;
};

// Has letters in both cases, so that its upper-cased form is a different string.
constexpr const char* kKey = "0123456789abcdef0123456789ABCDEF";

TEST_F(LogTest, SecretIsRedactedInSinkAndFile) {
    ASSERT_TRUE(log::openFile(file_));
    log::addSecret(kKey);
    log::info(std::string("emit login {\"token\":\"") + kKey + "\",\"n\":1}");
    // The same key upper-cased on the way (a hex digest of it) and escaped inside JSON.
    std::string upper = kKey;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    log::warning("key=" + upper);
    // The quote in this secret becomes \" inside JSON, so the escaped form must be recognised as
    // well as the plain one.
    log::addSecret("pa\"ss/word");
    log::error(R"({"p":"pa\"ss/word"})");

    ASSERT_EQ(lines_.size(), 3u);
    EXPECT_EQ(lines_[0].first, log::Level::Info);
    EXPECT_EQ(lines_[0].second, R"(emit login {"token":"***","n":1})");
    EXPECT_EQ(lines_[1].second, "key=***");
    EXPECT_EQ(lines_[2].second, R"({"p":"***"})");

    const std::string text = fileText();
    EXPECT_EQ(text.find("0123456789"), std::string::npos) << text;
    EXPECT_EQ(text.find("ss/word"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"token":"***","n":1})"), std::string::npos) << text;

    // Once removed, the key is written as it stands, so masking depends on the secrets registered
    // at the time of the call.
    log::removeSecret(kKey);
    log::info(kKey);
    EXPECT_EQ(lines_.back().second, kKey);
}

TEST_F(LogTest, ShortSecretsAreIgnored) {
    log::addSecret("");
    // If three characters were accepted as a secret, the line below would come out as "*** def".
    log::addSecret("abc");
    log::info("abc def");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].second, "abc def");
}

TEST_F(LogTest, FileLineFormatModeAndAppend) {
    {
        std::ofstream pre(file_);
        pre << "older line\n";
    }
    ::chmod(file_.c_str(), 0644);
    // The file already exists with mode 0644. Opening must keep its old line and tighten the mode
    // to 0600.
    ASSERT_TRUE(log::openFile(file_));
    log::info("hello");
    // The newline is written as the two characters \n, so one message stays one line in the file.
    log::warning("two\nlines");
    log::closeFile();
    log::info("not in the file");

    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::istringstream in(fileText());
    std::string l0, l1, l2, extra;
    std::getline(in, l0);
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(l0, "older line");
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} )");
    EXPECT_TRUE(std::regex_match(
        l1, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[info\] hello)")))
        << l1;
    EXPECT_TRUE(std::regex_search(l2, stamp));
    EXPECT_NE(l2.find("[warning] two\\nlines"), std::string::npos) << l2;
    // openFile does not create the missing parent directory; it returns false.
    EXPECT_FALSE(log::openFile(dir_ / "missing" / "x.log"));
}

TEST_F(LogTest, LinesFromTwoThreadsDoNotInterleave) {
    ASSERT_TRUE(log::openFile(file_));
    log::addSecret(kKey);
    const std::string a(300, 'a'), b(300, 'b');
    auto writer = [&](const std::string& body) {
        // The key sits in the middle so that masking also runs on both threads at once. Each body
        // uses one letter, which makes a mixed line easy to see.
        for (int i = 0; i < 500; ++i) log::info(body + kKey + body);
    };
    std::thread t1(writer, a), t2(writer, b);
    t1.join();
    t2.join();
    log::closeFile();

    const std::string wantA = a + "***" + a, wantB = b + "***" + b;
    std::istringstream in(fileText());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        const auto body = line.substr(line.find("] ") + 2);
        EXPECT_TRUE(body == wantA || body == wantB) << line.substr(0, 80);
        ++count;
    }
    EXPECT_EQ(count, 1000);
    EXPECT_EQ(lines_.size(), 1000u);
}

// A key echoed back near the point where a long line is cut must never leave part of itself.
TEST_F(LogTest, ASecretNearTheCutIsReplacedWhole) {
    log::addSecret(kKey);
    const std::string key = kKey;
    // Looks for each six-character piece of the key, so a partly cut key counts as a leak too.
    auto leaks = [&](const std::string& line) {
        for (size_t i = 0; i + 6 <= key.size(); ++i)
            if (line.find(key.substr(i, 6)) != std::string::npos) return true;
        return false;
    };
    // Around the line limit, and around the bound of what is read of a huge message.
    for (size_t cut : {log::kMaxLineBytes, log::kPreviewBytes}) {
        // Slides the key over the cut, from ending two bytes before it to starting two bytes after
        // it.
        for (size_t offset = cut - key.size() - 2; offset <= cut + 2; ++offset) {
            lines_.clear();
            const std::string message = std::string(offset, 'x') + key + std::string(9000, 'y');
            log::warning(message);
            // These warnings come from one source line and count as repeats. Without the reset,
            // later ones would be held back and lines_ would stay empty.
            log::resetLimits();
            ASSERT_EQ(lines_.size(), 1u);
            EXPECT_FALSE(leaks(lines_[0].second)) << "key at " << offset;
            EXPECT_LE(lines_[0].second.size(), log::kMaxLineBytes + 64);
        }
    }
    // Many keys before a huge message's bound shorten the text, so what is near the bound shows.
    std::string many;
    while (many.size() + key.size() < log::kPreviewBytes - 10) many += key;
    // Makes the text exactly 10 bytes shorter than the bound, so the key added next has 10
    // characters inside it and the rest beyond.
    many.resize(log::kPreviewBytes - 10, 'x');
    lines_.clear();
    log::info(many + key + std::string(100, 'z'));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_FALSE(leaks(lines_[0].second)) << lines_[0].second;
}

TEST_F(LogTest, ControlCharactersFromServersAreEscaped) {
    ASSERT_TRUE(log::openFile(file_));
    // The literal is split after \x07 because the b and e of "bell" would be read as further hex
    // digits. The length 7 below keeps the NUL inside its string.
    log::warning(std::string("name \x1b[31mred\a\x07"
                             "bell ") +
                 std::string("nul\0end", 7) +
                 " del\x7f c1\xc2\x9b bad\xff\xfe tab\t ok Привет 😀 \\ \"q\"");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(
        lines_[0].second,
        "name \\x1b[31mred\\x07\\x07bell nul\\x00end del\\x7f c1\\u009b bad\\xff\\xfe tab\\t ok "
        "Привет 😀 \\ \"q\"");
    log::closeFile();
    const std::string text = fileText();
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') continue;
        EXPECT_FALSE(u < 0x20 || u == 0x7f) << int(u);
    }
}

// A flood of one kind writes the first few lines, then one summary per interval.
TEST_F(LogTest, RepeatsOfOneKindAreLimitedWithASummary) {
    int64_t now = 0;
    log::Limits limits;
    limits.burst = 3;
    limits.intervalMillis = 10000;
    // The clock reads the local now by reference, so the test moves time by assigning to it. These
    // limits must be replaced before now goes out of scope.
    limits.nowMillis = [&] { return now; };
    log::setLimits(limits);
    // The warnings share one source line and so count as one kind, though their texts differ.
    auto flood = [](int n) {
        for (int i = 0; i < n; ++i) log::warning("bad record " + std::to_string(i));
    };
    flood(1000);
    log::error("another kind");
    log::info("info is never limited");
    // Three from the burst, one error and one info; the other 997 warnings are only counted.
    ASSERT_EQ(lines_.size(), 5u);
    EXPECT_EQ(lines_[2].second, "bad record 2");
    EXPECT_EQ(lines_[3].second, "another kind");

    now = 10000;  // the interval is over: the next line of the kind brings its summary first
    flood(1);
    ASSERT_EQ(lines_.size(), 7u);
    EXPECT_NE(lines_[5].second.find("997 more line(s) from log_test.cpp:"), std::string::npos)
        << lines_[5].second;
    EXPECT_EQ(lines_[6].second, "bad record 0");

    // A flood that stops is summed up by a later line of any kind, or by flush.
    flood(50);
    // The flood(1) above used one of this interval's three lines, so two of the 50 were written
    // and 48 held back.
    now = 25000;
    log::info("later");
    ASSERT_GE(lines_.size(), 10u);
    EXPECT_NE(lines_[lines_.size() - 2].second.find("48 more line(s)"), std::string::npos);
    flood(20);
    // Three of the 20 were written in the new interval; flush reports the other 17 without the
    // clock moving.
    log::flush();
    EXPECT_NE(lines_.back().second.find("17 more line(s)"), std::string::npos);
    log::setLimits({});
}

TEST_F(LogTest, FileRotatesAtItsLimitKeepingOnePreviousFile) {
    const fs::path previous = dir_ / "rotlan.log.1";
    {
        std::ofstream old(previous);
        old << "from an earlier run\n";
    }
    ::chmod(previous.c_str(), 0644);
    constexpr std::uintmax_t kLimit = 64 * 1024;
    ASSERT_TRUE(log::openFile(file_, kLimit));
    const std::string body(1000, 'r');
    // About 500 KB in all against a limit of 64 KB, so the file rotates several times.
    for (int i = 0; i < 500; ++i) log::info(std::to_string(i) + " " + body);
    log::closeFile();
    for (const fs::path& p : {file_, previous}) {
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_LE(fs::file_size(p), kLimit) << p;
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << p;
    }
    // The newest lines are in the file, the ones before them in the previous file.
    EXPECT_NE(fileText().find("499 rrr"), std::string::npos);
    std::ifstream in(previous);
    std::stringstream older;
    older << in.rdbuf();
    EXPECT_EQ(older.str().find("from an earlier run"), std::string::npos);
    // A nearly full previous file shows that rotation waits until the next line, about 1 KB long,
    // no longer fits.
    EXPECT_GT(fs::file_size(previous), kLimit - 2048);
}

TEST_F(LogTest, SinkThatLogsDoesNotDeadlock) {
    // The nested call must neither wait for a lock its own thread holds nor call the sink without
    // end. Reaching the end of the test is the result.
    log::setSink([](log::Level, std::string_view) { log::info("nested"); });
    log::info("outer");
    SUCCEED();
}

}  // namespace
}  // namespace rot
