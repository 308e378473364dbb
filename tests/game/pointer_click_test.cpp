// The game scene on the program's full engine (input, UI routing, drawing to a null target): a
// pointer click on a sector button goes through the real event system.
#include "tests/support/game_scene_fixture.h"

namespace rot::test {
namespace {

class GameScenePointer : public GameSceneTest {};

TEST_F(GameScenePointer, ClickingASectorButtonSendsItsSector) {
    settings.setString("lang", "EN");
    bootAndStart();
    welcome();
    serverSendsNoData("sectors");
    const ObjectHandle& button = ctl()->objects().sectorButton[2];
    ASSERT_TRUE(button && button->activeInHierarchy());
    tap(button);
    auto sent = socket().emitsNamed("sector");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dumpJson(sent[0].data), R"({"id":2,"region":"RU"})");
}

}  // namespace
}  // namespace rot::test
