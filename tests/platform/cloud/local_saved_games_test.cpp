// The local stand-in of the sign-in and saved-games service: files, modes, atomic commits,
// refused names and handles, and the one-frame-later callbacks.
#include "platform/cloud/local_saved_games.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "platform/base/log.h"

namespace rot::cloud {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and turns the callback interface into plain return values: every
// helper starts a request, runs the pending callbacks once and hands back what arrived.
class LocalSavedGamesTest : public ::testing::Test {
  protected:
    LocalSavedGamesTest() {
        log::setStderr(false);
        // Process id and test name together keep parallel runs and neighbouring tests apart.
        root = fs::temp_directory_path() /
               ("rotlan-saves-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // Only the parent is made here; "saved-games" is left to the service, so tests can check
        // when it appears.
        fs::create_directories(root);
    }
    ~LocalSavedGamesTest() override {
        fs::remove_all(root);
        // LogsNoContent installs a sink that refers to a string local to its body, so it must not
        // stay in place for the next test.
        log::setSink(nullptr);
    }

    LocalSavedGames make(bool signInFails = false) {
        return LocalSavedGames({root / "saved-games", signInFails});
    }
    // If one runPending does not deliver the callback, value() throws and the test fails there.
    static SignInStatus signIn(LocalSavedGames& s) {
        std::optional<SignInStatus> got;
        s.signInAutomatically([&](SignInStatus st) { got = st; });
        s.runPending();
        return got.value();
    }
    static std::pair<RequestStatus, SavedGame> open(LocalSavedGames& s, std::string_view name) {
        // Starting from InternalError makes a callback that did not run look like a failure, not a
        // success. The read and commit helpers do the same.
        std::pair<RequestStatus, SavedGame> got{RequestStatus::InternalError, {}};
        s.open(name, DataSource::CacheOrNetwork, ConflictStrategy::LongestPlaytime,
               [&](RequestStatus st, SavedGame g) {
                   got = {st, g};
               });
        // The callback writes to the local pair by reference, so it has to run before this
        // function returns.
        s.runPending();
        return got;
    }
    static std::pair<RequestStatus, Bytes> read(LocalSavedGames& s, const SavedGame& g) {
        std::pair<RequestStatus, Bytes> got{RequestStatus::InternalError, {}};
        s.read(g, [&](RequestStatus st, Bytes b) { got = {st, std::move(b)}; });
        s.runPending();
        return got;
    }
    static RequestStatus commit(LocalSavedGames& s, const SavedGame& g, Bytes bytes) {
        RequestStatus got = RequestStatus::InternalError;
        // The SavedGame passed back is ignored; tests go on using the handle they got from open.
        s.commit(g, {}, std::move(bytes), [&](RequestStatus st, SavedGame) { got = st; });
        s.runPending();
        return got;
    }
    static unsigned modeOf(const fs::path& p) {
        struct stat st {};
        // A missing file gives 0, which matches none of the modes expected below.
        return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
    }
    // Counts what lies in the folder, so a leftover temporary file shows up as a second entry. The
    // iterator throws if the folder does not exist.
    size_t entries() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(root / "saved-games")) ++n;
        return n;
    }

    fs::path root;
};

TEST_F(LocalSavedGamesTest, NewGameIsEmptyAndCommitsKeepTheExactBytesInPrivateFiles) {
    LocalSavedGames saves = make();
    EXPECT_FALSE(saves.isSignedIn());
    EXPECT_EQ(signIn(saves), SignInStatus::Success);
    EXPECT_TRUE(saves.isSignedIn());

    auto [status, game] = open(saves, "RotlanKeys");
    ASSERT_EQ(status, RequestStatus::Success);
    EXPECT_TRUE(game.valid());
    const fs::path file = root / "saved-games" / "RotlanKeys";
    // Opening an unknown name already creates the file, empty and readable only by its owner,
    // before any commit.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(root / "saved-games"), 0700u);
    EXPECT_EQ(read(saves, game), std::make_pair(RequestStatus::Success, Bytes{}));

    // The zero byte, 0xFF and newline would expose code that treats the content as a C string or
    // as text.
    const Bytes bytes{'A', ',', 0, 0xFF, '\n', 'B', ','};
    EXPECT_EQ(commit(saves, game, bytes), RequestStatus::Success);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(entries(), 1u);  // no temporary file left beside it
    // Reads the file directly, in binary mode, so that the service's own read can't hide a wrong
    // write.
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const Bytes onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, bytes);

    // A later run of the program finds them.
    LocalSavedGames later = make();
    // Sign-in belongs to the object and is not stored with the files, so the new one has to sign
    // in before it can open anything.
    signIn(later);
    auto [status2, game2] = open(later, "RotlanKeys");
    ASSERT_EQ(status2, RequestStatus::Success);
    EXPECT_EQ(read(later, game2), std::make_pair(RequestStatus::Success, bytes));
}

TEST_F(LocalSavedGamesTest, CallbacksComeAFrameLaterAndChainedOnesAFrameAfterThat) {
    LocalSavedGames saves = make();
    std::vector<std::string> seen;
    saves.signInAutomatically([&](SignInStatus) {
        seen.push_back("signed in");
        // This request is made while runPending is delivering the sign-in. It must wait for the
        // next run; a queue drained until empty would deliver both at once.
        saves.open("RotlanKeys", DataSource::CacheOrNetwork, ConflictStrategy::LongestPlaytime,
                   [&](RequestStatus, SavedGame) { seen.push_back("opened"); });
    });
    // No callback may run inside the call that requests it.
    EXPECT_TRUE(seen.empty());
    saves.runPending();
    EXPECT_EQ(seen, (std::vector<std::string>{"signed in"}));
    saves.runPending();
    EXPECT_EQ(seen, (std::vector<std::string>{"signed in", "opened"}));
}

TEST_F(LocalSavedGamesTest, RefusesWhatItCannotDoSafely) {
    LocalSavedGames saves = make();
    // Signed out: nothing is opened.
    EXPECT_EQ(open(saves, "RotlanKeys").first, RequestStatus::NotSignedIn);
    signIn(saves);

    // Refused names include the empty one, those with a path separator, a leading dot, a space,
    // non-ASCII letters or a newline, and an overlong one.
    for (const char* name : {"", "../RotlanKeys", "a/b", ".hidden", "Rotlan Keys", "ключи", "x\n",
                             "0123456789012345678901234567890123456789012345678901234567890123X"})
        EXPECT_EQ(open(saves, name).first, RequestStatus::BadInput) << name;
    // "../RotlanKeys" would have landed here, one level above the service's folder.
    EXPECT_FALSE(fs::exists(root / "RotlanKeys"));

    auto [status, game] = open(saves, "RotlanKeys");
    ASSERT_EQ(status, RequestStatus::Success);
    // Puts known content in place, so that the refused commits below have something to leave
    // intact.
    ASSERT_EQ(commit(saves, game, Bytes{'k', ','}), RequestStatus::Success);
    // A handle this service never gave, or one renamed by its holder.
    EXPECT_EQ(read(saves, SavedGame{999, "RotlanKeys"}).first, RequestStatus::BadInput);
    // The id is genuine but the name isn't the one it was opened with; both have to match.
    EXPECT_EQ(commit(saves, SavedGame{game.id, "Other"}, Bytes{'x'}), RequestStatus::BadInput);
    // Too large: refused, the content stays.
    EXPECT_EQ(commit(saves, game, Bytes(LocalSavedGames::kMaxBytes + 1, 'x')),
              RequestStatus::BadInput);
    // One byte over the limit was refused as a whole: neither a truncated nor an empty file
    // replaced the earlier two bytes.
    EXPECT_EQ(read(saves, game).second, (Bytes{'k', ','}));
}

TEST_F(LocalSavedGamesTest, AFailingSignInLeavesTheUserSignedOut) {
    LocalSavedGames saves = make(true);
    EXPECT_EQ(signIn(saves), SignInStatus::Canceled);
    EXPECT_FALSE(saves.isSignedIn());
    EXPECT_EQ(open(saves, "RotlanKeys").first, RequestStatus::NotSignedIn);
    // Neither constructing the service, the failed sign-in nor the refused open may create the
    // folder.
    EXPECT_FALSE(fs::exists(root / "saved-games"));
}

TEST_F(LocalSavedGamesTest, LogsNoContent) {
    std::string lines;
    log::setSink([&](log::Level, std::string_view line) { lines += std::string(line) + "\n"; });
    LocalSavedGames saves = make();
    saves.activate(true);
    signIn(saves);
    auto [status, game] = open(saves, "RotlanKeys");
    const std::string key = "C0FFEE00C0FFEE00C0FFEE00C0FFEE00";
    commit(saves, game, Bytes(key.begin(), key.end()));
    read(saves, game);
    // The refused commit is included because error paths log too and could leak the content there.
    commit(saves, SavedGame{game.id, "Other"}, Bytes(key.begin(), key.end()));
    // Shows that the sink did receive lines; without this, finding no key in them would prove
    // nothing.
    EXPECT_NE(lines.find("commit"), std::string::npos);
    EXPECT_EQ(lines.find("C0FFEE"), std::string::npos) << lines;
}

}  // namespace
}  // namespace rot::cloud
