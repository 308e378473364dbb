// What the record keys draw around the figure: the chat bubble, the name plate, the rank, the
// armour number and award badge, auras, shadows, damage numbers and emote bubbles.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/font.h"
#include "tests/world/avatar/avatar_fixture.h"
#include "world/effects/emotes.h"
#include "world/effects/hp_deal.h"

namespace rot::world::test {
namespace {

// A null handle counts as not shown, and so does an object under an inactive parent; activeSelf()
// asks for the object's own switch alone.
bool active(const ObjectHandle& h) {
    return h.get() && h->activeInHierarchy();
}

class AvatarDecorTest : public AvatarTest {
  protected:
    // Other players' plates and bubbles show from the local rank 3.
    void SetUp() override {
        // The base makes the scene stub and points sock at it; until then sock is null, so the
        // rank has to be set after this call.
        AvatarTest::SetUp();
        sock->_rank = 3;
    }
    // An avatar whose bubbles may show (as after the "HUD" key "CH"), measured by stub fonts.
    Player_control3& talker(bool own = false) {
        // spawn() has applied the first record and run a frame by now, so the switches below act
        // on the messages a test sends later, not on the creation record.
        Player_control3& pc = spawn({10, 10, 0}, own);
        pc.chatSeeRank = true;
        pc.chatMetrics = &metrics;
        return pc;
    }
    gfx::StubFontMetrics metrics;  // every glyph 0.5 x the size: 16 px at size 32
};

// Each case makes a new avatar, sends its texts one record at a time and checks the state after
// the last, with no frame in between.
TEST_F(AvatarDecorTest, ChatBubbleShowsHidesAndFitsItsText) {
    // The stub font lacks this sign, so "w☃rd" measures as three glyphs, 48 px, although its label
    // keeps all four characters.
    metrics.missing = {U'☃'};
    struct Case {
        const char* what;
        std::vector<const char*> texts;
        bool own, showHidden;
        const char* lang;
        bool bubble;        // ChatMessage shown
        const char* label;  // ChatMessageText
        bool hiddenSign;
        const char* sign;
        float glyphs;  // glyphs measured for the background
    };
    // One character and a colon are cut off the label, and the digit 1 there also hides the text
    // from others. In "12:word" the colon comes third, so the whole text stays and 7 glyphs are
    // measured. After an empty text the label and width of "hi" stay, as the bubble is just
    // switched off.
    const Case cases[] = {
        {"hidden from others", {"1:word"}, false, false, "EN", true, "", true, "Message hidden", 0},
        {"hidden, in Russian",
         {"1:word"},
         false,
         false,
         "RU",
         true,
         "",
         true,
         "Сообщение скрыто",
         0},
        {"the own hidden message", {"1:word"}, true, false, "EN", true, "word", false, "", 4},
        {"shown with the setting", {"1:word"}, false, true, "EN", true, "word", false, "", 4},
        {"a letter and a colon", {"a:word"}, false, false, "EN", true, "word", false, "", 4},
        {"two digits and a colon", {"12:word"}, false, false, "EN", true, "12:word", false, "", 7},
        {"one character", {"x"}, false, false, "EN", true, "x", false, "", 1},
        {"a glyph the font lacks adds nothing",
         {"w☃rd"},
         false,
         false,
         "EN",
         true,
         "w☃rd",
         false,
         "",
         3},
        {"an empty text hides the bubble",
         {"hi", ""},
         false,
         false,
         "EN",
         false,
         "hi",
         false,
         "",
         2},
        {"the same text then hidden from another",
         {"abc", "1:abc"},
         false,
         false,
         "EN",
         true,
         "",
         true,
         "Message hidden",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stub is shared by the whole loop, so both settings are written anew for each case; a
        // leftover "RU" would change the sign of a later one.
        sock->currentLang = c.lang;
        sock->showHiddenMessages = c.showHidden;
        Player_control3& pc = talker(c.own);
        for (const char* text : c.texts) pc.updateData(rec({{"msg", text}}), sock);
        EXPECT_EQ(active(pc.ChatMessage), c.bubble);
        EXPECT_EQ(pc.ChatMessageText->text, c.label);
        EXPECT_EQ(pc.ChatMessageHiddenObj->activeSelf(), c.hiddenSign);
        // Reads the background's own switch, which stays on after an empty text even though
        // ChatMessage no longer shows.
        EXPECT_EQ(pc.ChatMessageBackground->activeSelf(), !c.hiddenSign);
        if (c.hiddenSign) {
            EXPECT_EQ(pc.ChatMessageHiddenText->text, c.sign);
        }
        const float advances = 16 * c.glyphs;
        // For "word" the advances are 64, so the width is 8 + 4 * (6.4 * characterSize) + 12, or
        // 20 + 25.6 * characterSize.
        const float width = 8 + 4 * (advances * pc.ChatMessageText->characterSize * 0.1f) + 12;
        if (!c.hiddenSign) {
            EXPECT_FLOAT_EQ(pc.ChatMessageBackground->transform().localScale.x, width);
        }
    }
}

TEST_F(AvatarDecorTest, NoBubbleBeforeTheSceneAllowsThemOrWhileMessagesAreHidden) {
    Player_control3& quiet = spawn({10, 10, 0});
    quiet.updateData(rec({{"msg", "hello"}}), sock);
    EXPECT_FALSE(active(quiet.ChatMessage)) << "before \"CH\" no bubble shows";

    // Set after the quiet avatar was checked, so that its result rests on chatSeeRank and not on
    // this setting.
    sock->hideChat = true;
    Player_control3& pc = talker();
    frames(1);
    pc.updateData(rec({{"msg", "hello"}}), sock);
    EXPECT_EQ(pc.ChatMessageText->text, "hello");
    EXPECT_FALSE(active(pc.ChatMessage));

    // The menu preview has no scene: its record's text is not read.
    GameObject* root = h.engine().instantiate(kPlayerTemplate);
    Player_control3& preview = *root->find("player")->get<Player_control3>();
    preview.chatSeeRank = true;
    preview.justCreated(rec({{"msg", "hi"}}), nullptr);
    EXPECT_EQ(preview.ChatMessageText->text, "");
}

TEST_F(AvatarDecorTest, NamePlateTexts) {
    struct Case {
        const char* what;
        bool preview;
        Json record;
        const char* text;
        bool shown;
    };
    // In the scene a tag takes its own coloured line above the name, and a single space replaces
    // an empty name. The preview puts a size span and a space before the name, even with no tag,
    // so without a name the text ends in two spaces.
    const Case cases[] = {
        {"tag and name",
         false,
         {{"name", "Bob"}, {"ct", "AB"}},
         "<color=#FBFF64>AB</color>\nBob",
         true},
        {"name alone", false, {{"name", "Bob"}}, "Bob", true},
        {"tag and no name",
         false,
         {{"name", ""}, {"ct", "AB"}},
         "<color=#FBFF64>AB</color>\n ",
         true},
        {"nothing: nothing written", false, {{"name", ""}, {"ct", ""}}, "", false},
        {"preview without a tag", true, {{"name", "Bob"}}, "<size=64></size> Bob", true},
        {"preview without a name either", true, {{"name", ""}}, "<size=64></size>  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = h.engine().instantiate(kPlayerTemplate);
        Player_control3& pc = *root->find("player")->get<Player_control3>();
        // spawn() cannot be used here: it applies a record with the scene before the preview flag
        // could be set.
        pc.isMenuPreview = c.preview;
        pc.justCreated(rec(c.record), c.preview ? nullptr : sock);
        EXPECT_EQ(pc.NameTMP->text, c.text);
        EXPECT_EQ(pc.nicknameObj->activeSelf(), c.shown);
    }
    // A plate that showed a name keeps it when a record brings an empty one.
    Player_control3& pc = spawn({10, 10, 0});
    pc.justCreated(rec({{"name", "Bob"}}), sock);
    pc.updateData(rec({{"name", ""}}), sock);
    EXPECT_EQ(pc.NameTMP->text, "Bob");
    EXPECT_TRUE(pc.nicknameObj->activeSelf());
}

// Badge and level number exclude each other. A record with "r" redraws in the style set at that
// moment; other records leave the old style standing.
TEST_F(AvatarDecorTest, RankAsBadgeOrLevelNumber) {
    sock->newLvlEnabled = false;
    Player_control3& pc = spawn({10, 10, 0});
    SpriteRenderer& badge = *pc.rankIcon->get<SpriteRenderer>();
    pc.updateData(rec({{"r", 17}}), sock);
    EXPECT_TRUE(pc.rankIcon->activeSelf());
    EXPECT_FALSE(pc.newLvlObj->activeSelf());
    EXPECT_EQ(badge.sprite, "rank17");
    EXPECT_FALSE(pc.legendRankObj->activeSelf());
    pc.updateData(rec({{"r", 35}}), sock);
    // Rank 35 shows picture 29 and puts the rest in the legend number: 35 - 29 = 6.
    EXPECT_EQ(badge.sprite, "rank29");
    EXPECT_TRUE(pc.legendRankObj->activeSelf());
    EXPECT_EQ(pc.LegendRank->text, "6");
    pc.updateData(rec({{"r", 0}}), sock);
    EXPECT_EQ(badge.sprite, "rank29") << "rank 0 leaves the picture";

    // The setting changes: the next "r" redraws in the level style, the same rank included.
    pc.updateData(rec({{"r", 35}}), sock);
    sock->newLvlEnabled = true;
    pc.updateData(rec({{"h", 3}}), sock);
    EXPECT_TRUE(pc.rankIcon->activeSelf()) << "only a record with \"r\" redraws";
    pc.updateData(rec({{"r", 35}}), sock);
    EXPECT_TRUE(pc.newLvlObj->activeSelf());
    EXPECT_EQ(pc.newLvl->text, "35");
    EXPECT_FALSE(pc.rankIcon->activeSelf());
    EXPECT_FALSE(pc.legendRankObj->activeSelf());

    // The first rank always draws, also when it equals the starting rank 1.
    Player_control3& fresh = spawn({10, 10, 0});
    // A redraw made just on a changed rank would leave a new player of rank 1 without a number.
    fresh.updateData(rec({{"r", 1}}), sock);
    EXPECT_TRUE(fresh.newLvlObj->activeSelf());
    EXPECT_EQ(fresh.newLvl->text, "1");
    // The preview has no scene: always the badge.
    GameObject* root = h.engine().instantiate(kPlayerTemplate);
    Player_control3& preview = *root->find("player")->get<Player_control3>();
    preview.justCreated(rec({{"r", 3}}), nullptr);
    EXPECT_EQ(preview.rankIcon->get<SpriteRenderer>()->sprite, "rank3");
}

TEST_F(AvatarDecorTest, ArmourNumberAndAwardBadge) {
    Player_control3& pc = spawn({10, 10, 0});
    // The number is cut, not rounded: 3.9 reads 3. By the same cut 0.5 would read 0, and the
    // number is hidden instead.
    pc.updateData(rec({{"ap", 3.9}}), sock);
    EXPECT_TRUE(pc.armorValueTMP->activeSelf());
    EXPECT_EQ(pc.armorValueTMPText->text, "3");
    pc.updateData(rec({{"ap", 0.5}}), sock);
    EXPECT_FALSE(pc.armorValueTMP->activeSelf());
    pc.updateData(rec({{"ap", 7}}), sock);
    pc.updateData(rec({{"h", 10}}), sock);
    EXPECT_FALSE(pc.armorValueTMP->activeSelf()) << "a record without \"ap\" hides it";

    // The order matters: 13 follows 12, so an empty sprite there shows that the old picture was
    // cleared, not merely left unset.
    for (auto [aw, picture] : {std::pair{2, "award2"}, std::pair{12, "award12"}, std::pair{13, ""},
                               std::pair{0, ""}, std::pair{-4, ""}}) {
        pc.updateData(rec({{"aw", aw}}), sock);
        EXPECT_EQ(pc.prizeSprite->sprite, picture) << aw;
    }
}

TEST_F(AvatarDecorTest, AurasAndShadows) {
    Player_control3& pc = spawn({10, 10, 0});
    GameObject& slot = *pc.auraSlot.get();
    pc.updateData(rec({{"a2", 1}}), sock);
    pc.updateData(rec({{"a2", 1}}), sock);
    EXPECT_EQ(slot.childCount(), 1u) << "one fire aura";
    EXPECT_TRUE(pc.auraFireIndex);
    // The fire aura stays while three more join it, 1 + 3 = 4: a key absent from a record leaves
    // its aura alone.
    pc.updateData(rec({{"a1", 1}, {"a3", 1}, {"sm", 1}}), sock);
    EXPECT_EQ(slot.childCount(), 4u);
    // Off is not just 0: the 2 in "a1" takes the ice aura away as well. Two of the four go and two
    // remain.
    pc.updateData(rec({{"a2", 0}, {"a1", 2}}), sock);
    EXPECT_FALSE(pc.auraFireIndex);
    EXPECT_FALSE(pc.auraIceIndex);
    EXPECT_EQ(slot.childCount(), 2u);

    pc.updateData(rec({{"aa", 1}}), sock);
    EXPECT_TRUE(pc.redShadow->activeSelf());
    EXPECT_FALSE(pc.shadow->activeSelf());
    pc.updateData(rec({{"aa", 0}}), sock);
    EXPECT_FALSE(pc.redShadow->activeSelf());
    EXPECT_TRUE(pc.shadow->activeSelf());
}

TEST_F(AvatarDecorTest, DamageNumbersLiveAndMoveByTheirLength) {
    struct Case {
        const char* text;
        float life;
        float shift;
        bool fadesAtOnce;
    };
    // Longer texts live longer and stand 2 units to the left: 5 characters get 1.35 s, 14 get 3 s
    // and 23 get 4 s.
    const Case cases[] = {{"-1234", 1.35f, 0, true},
                          {"critical: -150", 3, -2, false},
                          {"a very long damage text", 4, -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Player_control3& pc = spawn({10, 10, 0});
        pc.updateData(rec({{"isHp", c.text}}), sock);
        ASSERT_EQ(pc.hpList->childCount(), 1u);
        GameObject& number = *pc.hpList->child(0);
        hpDeal& deal = *number.get<hpDeal>();
        EXPECT_EQ(deal.hp->text, c.text);
        EXPECT_FLOAT_EQ(deal.disappearTimeLeft, c.life);
        const Vec3 at = number.worldPosition();
        // Takes away the avatar's x of 10 and the shift, which leaves the random part, from -0.3
        // to 0.15; the 1e-4 allows for float rounding.
        const float offset = at.x - 10 - c.shift;
        EXPECT_GE(offset, -0.3f - 1e-4f);
        EXPECT_LE(offset, 0.15f + 1e-4f);
        EXPECT_FLOAT_EQ(at.y, 10.8f);
        frames(1);
        EXPECT_FLOAT_EQ(number.worldPosition().y, 10.8f) << "the first step is skipped";
        frames(1);
        EXPECT_NEAR(number.worldPosition().y, 10.815f, 1e-4f);
        EXPECT_EQ(deal.hp->color.a < 1, c.fadesAtOnce);
        // 1.35 s at 0.02 s a step is 67.5, rounded to 68; 3 s gives 150 and 4 s gives 200. The two
        // frames already run come on top and cover the skipped first step.
        const int steps = static_cast<int>(std::lround(c.life / 0.02f));
        frames(steps);
        EXPECT_FALSE(number.activeSelf()) << "back in the pool";
        EXPECT_EQ(pools->pooledCount("hpObject"), 1u);
        pc.updateData(rec({{"isHp", "-3"}}), sock);
        EXPECT_EQ(pc.hpList->child(0), &number) << "the pooled number comes back";
        EXPECT_EQ(pools->pooledCount("hpObject"), 0u);
        // 80 frames are 1.6 s, enough for "-3" to run out and go back. Were it still out, the next
        // case would make a second number and later find two in the pool.
        frames(80);
    }
}

TEST_F(AvatarDecorTest, TenQuickDamageNumbersAreTenObjectsWithAShownParent) {
    Player_control3& pc = spawn({10, 10, 0});
    std::set<float> xs;
    // No frame runs between the records, so none of the ten can end and be reused for the next.
    for (int i = 0; i < 10; ++i) pc.updateData(rec({{"isHp", "-" + std::to_string(i)}}), sock);
    ASSERT_EQ(pc.hpList->childCount(), 10u);
    for (GameObject* n : pc.hpList->children()) xs.insert(n->worldPosition().x);
    // The set drops equal positions, so its size counts distinct offsets; asking for more than 5
    // of 10 leaves room for chance repeats.
    EXPECT_GT(xs.size(), 5u) << "each offset at random";

    // Without the list a number stands at the scene root, also one taken from the pool.
    frames(80);
    ASSERT_EQ(pools->pooledCount("hpObject"), 10u);
    // The ten waiting numbers do not hang on the list: after it is gone, one is taken and nine
    // remain.
    h.engine().destroy(*pc.hpList.get());
    frames(1);
    pc.updateData(rec({{"isHp", "-9"}}), sock);
    EXPECT_EQ(pools->pooledCount("hpObject"), 9u);
    GameObject* loose = nullptr;
    for (GameObject* r : h.engine().roots())
        if (r->get<hpDeal>()) loose = r;
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->activeInHierarchy());
}

TEST_F(AvatarDecorTest, EmoteBubblesRiseFadeAndGoBack) {
    Player_control3& pc = spawn({10, 10, 0});
    pc.updateData(rec({{"em", 3}}), sock);
    GameObject* bubble = nullptr;
    for (GameObject* c : pc.container()->children())
        if (c->get<emotes>()) bubble = c;
    ASSERT_NE(bubble, nullptr) << "a child of the avatar's root";
    emotes& e = *bubble->get<emotes>();
    // Emote numbers start at 1: 3 takes the third of the fixture's 28 names, the entry at index 2.
    EXPECT_EQ(e.emoteRender->sprite, "smile3");
    EXPECT_EQ(bubble->transform().localScale.x, 1);
    EXPECT_NEAR(bubble->worldPosition().y, 10.8f, 1e-4f);
    EXPECT_NEAR(bubble->worldPosition().z, pc.container()->worldPosition().z - 1, 1e-3f);
    frames(1);
    EXPECT_NEAR(bubble->worldPosition().y, 10.8f, 1e-4f) << "the first step is skipped";
    // 1 + 65 frames are 1.32 s, inside the fade; the 40 after them make 2.12 s, and by then the
    // bubble is back in its pool.
    frames(65);
    EXPECT_LT(e.opacity, 1) << "fades in its last 0.8 s";
    EXPECT_LT(e.emoteRender->color.a, 1);
    frames(40);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(pools->pooledCount("emoteObject"), 1u);

    // 21 and 22 show at 70 %; a number beyond the smiles keeps the last picture.
    pc.updateData(rec({{"em", 22}}), sock);
    EXPECT_EQ(e.emoteRender->sprite, "smile22");
    EXPECT_FLOAT_EQ(bubble->transform().localScale.x, 0.7f);
    // Lets the bubble return first, so that 40 reuses the same object. The names end at 28, so the
    // picture it kept stays.
    frames(110);
    pc.updateData(rec({{"em", 40}}), sock);
    EXPECT_EQ(e.emoteRender->sprite, "smile22");
    pc.updateData(rec({{"em", 0}}), sock);
    EXPECT_EQ(pools->pooledCount("emoteObject"), 0u) << "0 is no emote";

    // Armed without a scene, an effect never goes back to a pool.
    GameObject* loose = h.engine().instantiate("emoteObject");
    // The null scene leaves no pool to return to. 120 frames are 2.4 s, past the 2.12 s by which
    // the pooled bubble had gone.
    loose->get<emotes>()->setEmote(1, nullptr);
    frames(120);
    EXPECT_TRUE(loose->activeSelf());
}

}  // namespace
}  // namespace rot::world::test
