// The name-entry window: its two kinds, the save and close buttons, the request's escaping, and
// the review button's link.
#include <string>

#include "game/windows/name_window.h"
#include "game/windows/review_button.h"
#include "platform/base/link_opener.h"
#include "platform/ui/input_field.h"
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

using namespace game;

// Opens the name window in a booted scene, types a name, clicks and compares what the socket was
// asked to send. `saveNicknameOpen` chooses the kind, which decides both the texts shown and the
// event the save button emits. `type` writes into the input field, and `sent` returns the payloads
// of one event as compact JSON, so the tests compare exact text. Page links go to `links`, which
// records them.
class NameWindowTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        settings.setString("lang", "EN");
        // The recorder is in place before the boot, so no page is really opened.
        h.engine().provide<LinkOpener>(links);
        bootAndStart();
    }
    NameWindow& window() { return module<NameWindow>(); }
    void type(const std::string& text) {
        window().saveNicknameInputField.get()->get<ui::InputField>()->setText(text);
    }
    std::vector<std::string> sent(std::string_view event) {
        std::vector<std::string> out;
        for (const auto& e : socket().emitsNamed(event)) out.push_back(dumpJson(e.data));
        return out;
    }
    RecordingLinkOpener links;
};

TEST_F(NameWindowTest, EachKindHasItsTextsAndItsRequest) {
    struct Case {
        const char* kind;
        const char* lang;
        const char* rulesStart;
        const char* placeholder;
        const char* save;
        const char* event;
    } cases[] = {
        {"nickname", "EN", "Please enter the desired nickname", "Enter a nickname...", "Save",
         "saveNickname"},
        {"nickname", "RU", "Укажите желаемый никнейм", "Введите никнейм...", "Сохранить",
         "saveNickname"},
        {"clan", "EN", "Creating a clan will allow you", "Enter a clan name...", "Create",
         "createClan"},
        {"clan", "RU", "Создание клана позволит вам", "Введите название клана...", "Создать",
         "createClan"},
    };
    for (const Case& c : cases) {
        // The scene is not booted again between cases, so the new language has to take effect when
        // the window opens.
        settings.setString("lang", c.lang);
        // Two cases share each event name. Without clearing, the second would also find the first
        // one's request.
        socket().clearEmits();
        window().saveNicknameOpen(c.kind);
        EXPECT_TRUE(isShown(window().saveNicknamePanel)) << c.kind;
        // `rfind` from position 0 can match only at the start, so this compares the beginning of a
        // long text.
        EXPECT_EQ(textOf(window().saveNicknameText).rfind(c.rulesStart, 0), 0u) << c.kind;
        EXPECT_EQ(textOf(window().saveNicknameInputPlaceholder), c.placeholder) << c.kind;
        EXPECT_EQ(textOf(window().saveNicknameSaveTitle), c.save) << c.kind;
        type("Wolf");
        const int clicks = ctl()->clickSoundCount();
        frames(1);
        ASSERT_TRUE(click(window().saveNicknameSaveButton));
        EXPECT_EQ(sent(c.event), (std::vector<std::string>{R"({"name":"Wolf"})"})) << c.kind;
        EXPECT_EQ(ctl()->clickSoundCount(), clicks + 1);
        EXPECT_TRUE(isShown(window().saveNicknamePanel));  // it stays open
    }
}

// No welcome comes before the click, and the request still goes out. The quote, the backslash and
// the line break each have to be escaped, or the name would break the JSON around it.
TEST_F(NameWindowTest, TheTypedNameIsEscapedAndSentEvenBeforeWelcome) {
    window().saveNicknameOpen("nickname");
    type("a\"b\\c\nd");
    frames(1);
    ASSERT_TRUE(click(window().saveNicknameSaveButton));
    EXPECT_EQ(sent("saveNickname"), (std::vector<std::string>{R"({"name":"a\"b\\c\nd"})"}));
    // The wire text reads back as exactly what was typed.
    EXPECT_EQ(*getString(*parseJson(sent("saveNickname")[0]), "name"), "a\"b\\c\nd");
}

TEST_F(NameWindowTest, AnotherKindKeepsTheTextsAndSendsNothing) {
    window().saveNicknameOpen("clan");
    type("kept");
    // An unknown kind is stored as the window type, but the texts of the clan kind stay. The save
    // button then matches neither request and emits nothing.
    window().saveNicknameOpen("other");
    EXPECT_EQ(textOf(window().saveNicknameSaveTitle), "Create");
    EXPECT_EQ(ctl()->panels.saveWindowType, "other");
    frames(1);
    ASSERT_TRUE(click(window().saveNicknameSaveButton));
    EXPECT_TRUE(sent("createClan").empty());
    EXPECT_TRUE(sent("saveNickname").empty());
    window().saveNicknameOpen("nickname");  // the input keeps what was typed
    EXPECT_EQ(window().saveNicknameInputField.get()->get<ui::InputField>()->text(), "kept");
    // Closing is the only one of the two buttons that hides the panel; saving leaves it open.
    ASSERT_TRUE(click(window().saveNicknameClose));
    EXPECT_FALSE(isShown(window().saveNicknamePanel));
}

TEST_F(NameWindowTest, TheReviewButtonOpensTheStorePage) {
    // The link is part of the build data, so it is set before a second boot. The recorder is then
    // handed to the engine again ahead of the click.
    build.storeLink = "https://site.example/androidLink.php";
    bootAndStart();
    h.engine().provide<LinkOpener>(links);
    EXPECT_EQ(textOf(module<ReviewButton>().reviewButtonText), "Rate the game");
    const int clicks = ctl()->clickSoundCount();
    ASSERT_TRUE(click(module<ReviewButton>().reviewButton));
    // The list holds the configured link once and unchanged, so one click opens one page.
    EXPECT_EQ(links.opened, (std::vector<std::string>{"https://site.example/androidLink.php"}));
    EXPECT_EQ(ctl()->clickSoundCount(), clicks + 1);
}

}  // namespace
}  // namespace rot::test
