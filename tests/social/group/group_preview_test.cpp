// The group's preview on the HUD: portraits by number (one for every number, with or without a
// picture), badges by position, rebuilt only on a new "p", badges rewritten on a new "pR" or a
// rebuilt strip, and a snapshot without a group.
#include <string>

#include "social/group/group_preview.h"
#include "tests/social/group/group_fixture.h"

namespace rot::test {
namespace {

using namespace game;
using social::group::GroupPreview;

class GroupPreviewTest : public GroupSceneTest {
  protected:
    GroupPreview& preview() { return module<GroupPreview>(); }
    GameObject* strip() { return preview().partySystemPreviewPanel.get(); }
    std::string picture(long long k) { return spriteOf(strip()->child(k)->child(0)->handle()); }
    GameObject* badge(long long k) { return strip()->child(k)->child(0)->child(0)->child(0); }
    // "-" for a hidden badge, else its number.
    std::string badgeText(long long k) {
        return badge(k)->activeSelf() ? textOf(badge(k)->child(0)->handle()) : "-";
    }
    void snapshot(Json d) { serverSends("HUD", std::move(d)); }
};

TEST_F(GroupPreviewTest, NumbersMakePortraitsAndBadgesFollowThemInOrder) {
    snapshot(Json{{"p", "2,x,5"}, {"pR", "3,0"}});
    EXPECT_TRUE(isShown(preview().partySystemPreviewPanel));
    ASSERT_EQ(strip()->childCount(), 2u);
    EXPECT_EQ(picture(0), "portraitShaman");
    EXPECT_EQ(picture(1), "portraitTechnos");
    EXPECT_EQ(badgeText(0), "3");
    EXPECT_EQ(badgeText(1), "-");
    // A number outside the characters still makes a portrait, without its picture, so the badges
    // stay with their members; the rebuilt strip takes its badges again from the same "pR";
    // badges beyond the portraits are skipped, and so are pieces that are no numbers.
    snapshot(Json{{"p", " 9 ,+1"}, {"pR", "3,0"}});
    ASSERT_EQ(strip()->childCount(), 2u);
    EXPECT_EQ(picture(0), "portrait");
    EXPECT_EQ(picture(1), "portraitFighter");
    EXPECT_EQ(badgeText(0), "3");
    snapshot(Json{{"p", " 9 ,+1"}, {"pR", "y,2,4,1,1"}});
    EXPECT_EQ(badgeText(0), "2");
    EXPECT_EQ(badgeText(1), "4");
    EXPECT_EQ(preview().partyStructureString2, "y,2,4,1,1");
}

TEST_F(GroupPreviewTest, TheSameTextsLeaveThePreviewAsItIs) {
    snapshot(Json{{"p", "1,2"}, {"pR", "1,1"}});
    GameObject* first = strip()->child(0);
    badge(1)->setActive(false);
    snapshot(Json{{"p", "1,2"}, {"pR", "1,1"}});
    EXPECT_EQ(strip()->child(0), first) << "not rebuilt";
    EXPECT_EQ(badgeText(1), "-") << "badges not rewritten";
    // Without "pR" the badges stay; the stored "pR" outlives the group.
    snapshot(Json{{"p", "1,2"}});
    EXPECT_EQ(badgeText(0), "1");
    snapshot(Json::object());
    EXPECT_FALSE(isShown(preview().partySystemPreviewPanel));
    EXPECT_EQ(preview().partyStructureString, "");
    EXPECT_EQ(preview().partyStructureString2, "1,1");
}

TEST_F(GroupPreviewTest, AKeyOfAnotherTypeLeavesThePreview) {
    snapshot(Json{{"p", "1"}, {"pR", "2"}});
    snapshot(Json{{"p", 1}, {"pR", "5"}});
    EXPECT_EQ(preview().partyStructureString, "1");
    EXPECT_EQ(badgeText(0), "2");
    EXPECT_TRUE(isShown(preview().partySystemPreviewPanel));
    EXPECT_TRUE(logged("\"p\" is not a text"));
    snapshot(Json{{"p", "1"}, {"pR", Json::array()}});
    EXPECT_EQ(badgeText(0), "2");
    EXPECT_TRUE(logged("\"pR\" is not a text"));
    // An empty "p" is no group.
    snapshot(Json{{"p", ""}});
    EXPECT_EQ(strip()->childCount(), 0u);
    EXPECT_FALSE(isShown(preview().partySystemPreviewPanel));
}

}  // namespace
}  // namespace rot::test
