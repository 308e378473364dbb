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

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setStderr(false);
        log::clearSecrets();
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

constexpr const char* kKey = "0123456789abcdef0123456789ABCDEF";

TEST_F(LogTest, SecretIsRedactedInSinkAndFile) {
    ASSERT_TRUE(log::openFile(file_));
    log::addSecret(kKey);
    log::info(std::string("emit login {\"token\":\"") + kKey + "\",\"n\":1}");
    // The same key upper-cased on the way (a hex digest of it) and escaped inside JSON.
    std::string upper = kKey;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    log::warning("key=" + upper);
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

    log::removeSecret(kKey);
    log::info(kKey);
    EXPECT_EQ(lines_.back().second, kKey);
}

TEST_F(LogTest, ShortSecretsAreIgnored) {
    log::addSecret("");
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
    ASSERT_TRUE(log::openFile(file_));
    log::info("hello");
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
    EXPECT_FALSE(log::openFile(dir_ / "missing" / "x.log"));
}

TEST_F(LogTest, LinesFromTwoThreadsDoNotInterleave) {
    ASSERT_TRUE(log::openFile(file_));
    log::addSecret(kKey);
    const std::string a(300, 'a'), b(300, 'b');
    auto writer = [&](const std::string& body) {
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

TEST_F(LogTest, SinkThatLogsDoesNotDeadlock) {
    log::setSink([](log::Level, std::string_view) { log::info("nested"); });
    log::info("outer");
    SUCCEED();
}

}  // namespace
}  // namespace rot
