// The saved keys with the scripted service: a new saved game, lists with and without the current
// key, rows, failures with their log lines, the sign-in cooldown.
#include "menu/saved_keys/saved_keys.h"
#include "menu/saved_keys/key_list.h"
#include "tests/menu/menu_fixture.h"

namespace rot::menu::testing {
namespace {

// The first and last five characters differ, so a shortened key that mixed up its ends would show.
const std::string kKey = "0123456789ABCDEF0123456789ABCDEF";
const std::string kA = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
// Five characters is the longest key that shownKey gives no text for, so a row with this key keeps
// its template's text.
const std::string kB = "BBBBB";

TEST(KeyList, SplitsSkippingEmptyPartsAndShowsLongKeysByTheirEnds) {
    EXPECT_EQ(splitKeyList("a,b,"), (std::vector<std::string>{"a", "b"}));
    // Empty parts are dropped wherever they stand: at the front, in the middle or at the end.
    EXPECT_EQ(splitKeyList(",,a,,b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(splitKeyList("").empty());
    EXPECT_TRUE(splitKeyList(",,,").empty());
    EXPECT_EQ(shownKey(kKey), "01234...BCDEF");
    // Six characters is the shortest key that gets a text. Its ends overlap: 12345 and 23456.
    EXPECT_EQ(shownKey("123456"), "12345...23456");
    EXPECT_EQ(shownKey("12345"), "");  // the row keeps its template's text
    // The ends are five characters, not five bytes. A Cyrillic letter takes two bytes in UTF-8, so
    // a cut by bytes could split one.
    EXPECT_EQ(shownKey("ключ-доступа"), "ключ-...ступа");
    // The comma separates the keys of the list, so this key would read back as two, "ab" and "cd".
    // An empty key would be dropped on reading.
    EXPECT_FALSE(canListKey("ab,cd"));
    EXPECT_FALSE(canListKey(""));
    EXPECT_TRUE(canListKey(kKey));
}

// Starts with a user who has a key and has accepted the policy, in English on server 1, and
// collects the log lines. Tests that need other settings change the store before startMenu.
class SavedKeysTest : public MenuSceneTest {
  protected:
    SavedKeysTest() {
        store.setString("userToken", kKey);
        store.setString("acceptedPolicy", "accepted");
        store.setString("lang", "EN");
        store.setInt("server", 1);
        // The sink captures this and writes into lines, so it must be gone before the fixture is;
        // the destructor removes it.
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~SavedKeysTest() override { log::setSink(nullptr); }

    // Starts the menu and taps the sign-in invitation once its cooldown allows; the service's
    // callbacks take a few frames.
    void signInAndLoad() {
        // Can be called repeatedly in one test, as the table tests do: each call starts the menu
        // anew, so the cooldown of the previous sign-in does not swallow the tap.
        startMenu();
        frame();
        click("initiateGPButton");
        frame(10);
    }
    struct Row {
        std::string key;
        bool enter;
        std::string enterCaption;
        bool active;
        std::string mark;
    };
    // Reads the rows by child position: 0 is the key's label, 1 the enter button with its caption
    // as first child, 2 the active mark. A change to the row's layout must be followed here.
    std::vector<Row> rows() {
        std::vector<Row> out;
        for (GameObject* row : obj("GooglePlayKeysListContent")->children()) {
            // A destroyed row can still be among the children; counting it would mix rows of an
            // earlier list into the result.
            if (row->isDestroyed()) continue;
            GameObject* enter = row->child(1);
            out.push_back({row->child(0)->get<ui::Label>()->text(), enter->activeSelf(),
                           enter->child(0)->get<ui::Label>()->text(), row->child(2)->activeSelf(),
                           row->child(2)->get<ui::Label>()->text()});
        }
        return out;
    }
    // Matches any part of a line, so tests name only the telling words and not the whole line.
    bool logged(std::string_view line) const {
        for (const auto& l : lines)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

TEST_F(SavedKeysTest, ANewSavedGameGetsTheCurrentKeyAndShowsNoList) {
    signInAndLoad();
    // Reading and writing each open the saved game: the first open serves the read, and the commit
    // needs a second one.
    EXPECT_EQ(savedGames->calls,
              (std::vector<std::string>{"activate", "signIn auto", "open RotlanKeys", "read",
                                        "open RotlanKeys", "commit"}));
    // Each key ends with a comma, the last one too, so a later key can be added by plain
    // concatenation.
    EXPECT_EQ(savedGames->commits, (std::vector<std::string>{kKey + ","}));
    EXPECT_TRUE(logged("Loading game progress from the cloud."));
    EXPECT_TRUE(logged("No Data saved to the cloud"));
    EXPECT_FALSE(shown("GooglePlayGetListObj"));
    EXPECT_FALSE(shown("needToInitiateObj"));
    EXPECT_FALSE(shown("initiateGPObj"));
    EXPECT_EQ(*popup(), std::make_pair(std::string(), std::string("OK!")));
    EXPECT_FALSE(menu().window<SavedKeys>()->isProcessing);
}

TEST_F(SavedKeysTest, AListWithTheCurrentKeyShowsItsRowsAndWritesNothing) {
    // The doubled comma gives an empty part that makes no row, so three rows are left, with the
    // current key in the middle.
    savedGames->content = kA + "," + kKey + ",," + kB + ",";
    signInAndLoad();
    ASSERT_TRUE(shown("GooglePlayGetListObj"));
    click("GooglePlayGetList");
    EXPECT_TRUE(shown("GooglePlayKeysListPanel"));
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].key, "AAAAA...AAAAA");
    EXPECT_TRUE(r[0].enter);
    EXPECT_EQ(r[0].enterCaption, "Enter");
    EXPECT_FALSE(r[0].active);
    EXPECT_EQ(r[1].key, "01234...BCDEF");
    // The row of the current key has the mark in place of the enter button, since there is nothing
    // to switch to.
    EXPECT_FALSE(r[1].enter);
    EXPECT_TRUE(r[1].active);
    EXPECT_EQ(r[1].mark, "Active");
    EXPECT_EQ(r[2].key, "-----");  // five characters: the template's text
    EXPECT_TRUE(savedGames->commits.empty());
    // The loaded text is kept exactly as read, with its empty part; only the rows skip it.
    EXPECT_EQ(menu().window<SavedKeys>()->loadedDataFromSave, savedGames->content);
    // "Enter" on a row switches to its key.
    frame();
    GameObject* enter = obj("GooglePlayKeysListContent")->child(0)->child(1);
    enter->get<ui::Button>()->click();
    // Switching stores the row's full key, not the shortened text it shows, and then reloads the
    // scene.
    EXPECT_EQ(store.getString("userToken"), kA);
    EXPECT_TRUE(menu().isSceneLoading);
    EXPECT_EQ(menu().clickSoundCount(), 3);  // the invitation, "Saved profiles", "Enter"
    click("GooglePlayKeysListBack");
    EXPECT_FALSE(shown("GooglePlayKeysListPanel"));
}

TEST_F(SavedKeysTest, AListWithoutTheCurrentKeyGetsItAppended) {
    store.setString("lang", "RU");
    savedGames->content = kA + "," + kB + ",";
    signInAndLoad();
    // The rows come from the list as it was read. The current key is appended by the same load but
    // has no row yet, hence two rows and no active one.
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    for (const Row& row : r) {
        EXPECT_TRUE(row.enter);
        EXPECT_EQ(row.enterCaption, "Войти");
        EXPECT_FALSE(row.active);
    }
    // The old text stays untouched at the front and only the key and its comma are added.
    EXPECT_EQ(savedGames->commits, (std::vector<std::string>{kA + "," + kB + "," + kKey + ","}));
    EXPECT_EQ(menu().window<SavedKeys>()->listOfKeys, savedGames->commits.back());
}

TEST_F(SavedKeysTest, AKeyWithACommaIsNeverWritten) {
    store.setString("userToken", "AB,CD");
    // Empty content takes the path of a new saved game, the other one the path that appends to a
    // list. Both must refuse the key.
    for (const std::string& content : {std::string(), kA + ","}) {
        savedGames->content = content;
        savedGames->commits.clear();
        lines.clear();
        signInAndLoad();
        EXPECT_TRUE(savedGames->commits.empty()) << content;
        EXPECT_TRUE(logged("holds a comma")) << content;
        // The refusal is logged without the key, because that is the user's token and must not
        // reach the log.
        for (const auto& l : lines) EXPECT_EQ(l.find("AB,CD"), std::string::npos) << l;
    }
}

TEST_F(SavedKeysTest, FailuresLogAndEndTheBusyStateWithoutAList) {
    struct Case {
        const char* name;
        cloud::RequestStatus open, read, commit;
        const char* content;
        const char* line;
        bool listShown;
    };
    using S = cloud::RequestStatus;
    // Each case fails one step later than the one before. Neither content holds the current key,
    // so the last case really gets as far as the commit. Its list is still shown, because the rows
    // need only the read.
    const Case cases[] = {
        {"open", S::Timeout, S::Success, S::Success, "A,", "Error opening Saved Game Timeout",
         false},
        {"read", S::Success, S::InternalError, S::Success, "A,", "Error Saving InternalError",
         false},
        {"commit", S::Success, S::Success, S::NotSignedIn, "AAAAAA,", "Error Saving NotSignedIn",
         true},
    };
    for (const Case& c : cases) {
        savedGames->openStatus = c.open;
        savedGames->readStatus = c.read;
        savedGames->commitStatus = c.commit;
        savedGames->content = c.content;
        lines.clear();
        signInAndLoad();
        EXPECT_TRUE(logged(c.line)) << c.name;
        EXPECT_EQ(shown("GooglePlayGetListObj"), c.listShown) << c.name;
        EXPECT_FALSE(menu().window<SavedKeys>()->isProcessing) << c.name;
        // This holds for the commit case too: the failed write leaves no entry in the scripted
        // service.
        EXPECT_TRUE(savedGames->commits.empty()) << c.name;
    }
}

TEST_F(SavedKeysTest, AFailedSignInOffersTryAgain) {
    savedGames->signInStatus = cloud::SignInStatus::NetworkError;
    signInAndLoad();
    EXPECT_EQ(popup()->first, "Error");
    // rfind with position 0 tests for a prefix, so the rest of the long hint is not compared.
    EXPECT_EQ(popup()->second.rfind("Failed to connect to Google Play:\n\n1. Check", 0), 0u);
    EXPECT_TRUE(shown("GooglePlayCouldntConnect"));
    EXPECT_TRUE(shown("GooglePlayTryAgainObj"));
    EXPECT_FALSE(shown("GooglePlayGetListObj"));
    // The failed sign-in ends the chain: no open follows it.
    EXPECT_EQ(savedGames->calls, (std::vector<std::string>{"activate", "signIn auto"}));

    // Try again, now with a user: the first successful sign-in loads.
    savedGames->signInStatus = cloud::SignInStatus::Success;
    savedGames->content = kA + ",";
    click("GooglePlayTryAgain");
    frame(10);
    EXPECT_FALSE(shown("GooglePlayCouldntConnect"));
    EXPECT_FALSE(shown("GooglePlayTryAgainObj"));
    EXPECT_TRUE(shown("GooglePlayGetListObj"));
    // The first attempt was "signIn auto"; trying again asks for an interactive one. Index 2
    // follows the two calls checked above.
    EXPECT_EQ(savedGames->calls[2], "signIn interactive");
    // A later sign-in of the same menu load loads nothing.
    const size_t calls = savedGames->calls.size();
    click("GooglePlayTryAgain");
    frame(10);
    // The one additional call is the sign-in itself; an open or a read would add more.
    EXPECT_EQ(savedGames->calls.size(), calls + 1);
}

TEST_F(SavedKeysTest, TheSignInButtonStartsOneSignInPerTwoSeconds) {
    startMenu();
    frame();
    click("initiateGPButton");
    click("initiateGPButton");
    // A frame lasts 0.02 s, so 98 frames stay just below the two seconds and the next click is
    // still refused.
    frame(98);  // 1.96 s
    click("initiateGPButton");
    EXPECT_EQ(std::count(savedGames->calls.begin(), savedGames->calls.end(), "signIn auto"), 1);
    // 98 + 3 = 101 frames make 2.02 s, just past the cooldown.
    frame(3);
    click("initiateGPButton");
    EXPECT_EQ(std::count(savedGames->calls.begin(), savedGames->calls.end(), "signIn auto"), 2);
    // Every click sounds, also the two that start no sign-in.
    EXPECT_EQ(menu().clickSoundCount(), 4);
}

TEST_F(SavedKeysTest, TheLoadWaitsFrameByFrameWhileBusy) {
    savedGames->content = kA + ",";
    startMenu();
    frame();
    click("initiateGPButton");
    auto* keys = menu().window<SavedKeys>();
    frame();  // signed in: the routine opens
    EXPECT_TRUE(keys->isProcessing);
    // The list button must wait for the read, as it is not known before then whether there is a
    // list.
    EXPECT_FALSE(shown("GooglePlayGetListObj"));
    frame();  // opened: read
    EXPECT_TRUE(keys->isProcessing);
    frame(3);
    EXPECT_TRUE(shown("GooglePlayGetListObj"));
}

TEST_F(SavedKeysTest, CaptionsFollowTheLanguage) {
    startMenu();
    EXPECT_EQ(text("initiateGPText"), "Log In To Google Play");
    // The switch rewrites the captions at once, so no frame is needed before reading them.
    click("ruButton");
    EXPECT_EQ(text("GooglePlayGetListTitle"), "Сохраненные профили");
    EXPECT_EQ(text("GooglePlayTryAgainTitle"), "Попробовать снова");
    click("GooglePlayKeysListInfo");
    EXPECT_EQ(*popup(), std::make_pair(std::string("Информация"),
                                       std::string("Этот список отображает все ключи профилей, на "
                                                   "которые вы когда-либо заходили.")));
}

}  // namespace
}  // namespace rot::menu::testing
