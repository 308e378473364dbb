// The name plate elements: visibility by rank and display settings, the status bar, the hp bar
// and number, the armour number, the award badge, the name plate text and the rank.
#include "world/avatar/player_control3.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/avatar_scene.h"
#include "game/rank_pictures.h"
#include "platform/core/game_object.h"
#include "world/avatar/record_values.h"

namespace rot::world {
namespace {

void setActive(const ObjectHandle& h, bool active) {
    if (GameObject* o = h.get()) o->setActive(active);
}

// The name, not the colour, is what barColor remembers and what decides whether the bar is painted
// again.
struct BarColor {
    std::string_view name;
    Color color;
};

constexpr BarColor kEnemyRed{"red", Color::rgba8(255, 119, 97)};
constexpr BarColor kOwnGreen{"green", Color::rgba8(76, 209, 55)};
constexpr BarColor kTeamBlue{"blue", Color::rgba8(0, 151, 230)};
constexpr BarColor kTeamRed{"red", Color::rgba8(194, 54, 22)};

// Rank n of 1..29 is picture n; from rank 30 on the 29th picture with rank - 29 beside it.
constexpr std::size_t kRankPictures = game::kRankPictures;

}  // namespace

// Rebuilds the three hide flags from scratch, so a setting that was switched off stops counting at
// the next call. This method just hides; the elements come back through applyHitPoints,
// updateNickname and showChat, which read the flags. The own avatar hides nothing.
void Player_control3::updateVisibility(const game::AvatarScene* sock) {
    hideNames = hideBars = hideMessages = false;
    if (!sock || isClient) return;
    // This is the scene's rank, not the playerRank of this avatar. At rank 2 names, bars and
    // bubbles are all hidden; from rank 3 on the three settings decide one by one.
    const bool lowRank = sock->getRank() <= 2;
    if (lowRank || sock->getHideBars()) {
        hideBars = true;
        // The badge does not return with the flag: it stays empty until a record brings an award
        // again.
        if (SpriteRenderer* p = prizeSprite.get()) p->sprite.clear();
        // elementsBool mirrors whether the elements are active. Both must change together, because
        // applyHitPoints trusts the flag when it decides whether to switch them.
        if (elementsBool) {
            setActive(elements, false);
            elementsBool = false;
        }
    }
    if (lowRank || sock->getHideNames()) {
        hideNames = true;
        setActive(nicknameObj, false);
    }
    // Below rank 3 the bubbles stay off as well.
    if (lowRank || sock->getHideChat()) {
        hideMessages = true;
        setActive(ChatMessage, false);
    }
}

// Runs the countdown and draws it as a fraction: with 2 left of 4 the bar has scale 0.5. The time
// comes from applyBars.
void Player_control3::stepStatusBar(float dt) {
    if (statusBarTimeLeft > 0) {
        // Time left without a full length cannot be drawn as a fraction, so the countdown is
        // dropped.
        if (statusBarTimeMax <= 0) {
            statusBarTimeLeft = 0;
            statusBarTimeMax = 0;
        } else {
            statusBarTimeLeft -= dt;
        }
    }
    // Clearing the length at the end lets applyBars take the next time it reads as a new full bar.
    if (statusBarTimeLeft <= 0) statusBarTimeMax = 0;
    GameObject* bg = statusBarBg.get();
    if (!bg) return;
    // Tested after the subtraction, so the step that uses up the time also hides the bar. It also
    // keeps the division below away from a zero length.
    const bool shown = statusBarTimeLeft > 0 && statusBarTimeMax > 0;
    // Switched once to its final state: off-then-on would re-register its drawables every step.
    bg->setActive(shown);
    if (!shown) return;
    if (GameObject* bar = statusBar.get())
        bar->transform().localScale.x = statusBarTimeLeft / statusBarTimeMax;
}

void Player_control3::updateHpBarColor() {
    const BarColor* wanted = nullptr;
    // Without a team the own avatar and the client's bot are green and the others red. A team name
    // other than blue or red leaves the current colour alone.
    if (team.empty()) {
        wanted = isClient || isClientBot ? &kOwnGreen : &kEnemyRed;
    } else if (team == "blue") {
        wanted = &kTeamBlue;
    } else if (team == "red") {
        wanted = &kTeamRed;
    }
    // Both reds are named "red": going from team red to no team keeps the team colour.
    if (!wanted || barColor == wanted->name) return;
    if (SpriteRenderer* bar = hpRightBar.get()) bar->color = wanted->color;
    barColor.assign(wanted->name);
}

// hpValueText and elementsBool remember what is drawn, so labels and objects are touched on a
// change alone. Below 1 the elements are hidden and the number becomes 0.
void Player_control3::applyHitPoints(int n) {
    if (n < 1) {
        if (elementsBool) {
            setActive(elements, false);
            elementsBool = false;
        }
        if (hpValueText != 0) {
            hpValueText = 0;
            if (TextMesh* t = hpValue.get()) t->text = "0";
        }
        return;
    }
    if (!elementsBool && !hideBars) {
        setActive(elements, true);
        elementsBool = true;
    }
    // The number is kept up to date even while the bars are hidden, so it is right when they
    // appear again.
    if (hpValueText != n) {
        hpValueText = n;
        if (TextMesh* t = hpValue.get()) t->text = std::to_string(n);
    }
}

void Player_control3::applyHpFraction(float f) {
    // Clamps to 0..1. A NaN fails both comparisons and becomes 0.
    hpBarScale = f > 1 ? 1.0f : f > 0 ? f : 0.0f;
    SpriteRenderer* bar = hpRightBar.get();
    if (!bar) return;
    // At 0.5 the width is 1.28 and x becomes (1.28 - 2.56) / 2 = -0.64, which leaves the left end
    // at -1.28 as on a full bar. At 0.05 the width would be 0.128 and is raised to 0.2, so a
    // sliver stays visible.
    const float width = std::max(2.56f * hpBarScale, 0.2f);
    bar->size = {width, 0.48f};
    // The fill keeps its left end where the full bar's is.
    bar->gameObject().transform().localPosition.x = (width - 2.56f) / 2;
}

// Joins clan and name into one marked-up text. Clan AB and name Bob give the coloured AB, a line
// break and Bob; in the menu preview the clan stands on the name's line at its own size.
void Player_control3::updateNickname() {
    std::string tag;
    if (!clanName.empty()) tag = "<color=#FBFF64>" + clanName + "</color>";
    if (isMenuPreview) {
        tag = "<size=64>" + tag + "</size> ";
    } else if (!tag.empty()) {
        tag += "\n";
    }
    std::string text;
    if (!playerName.empty()) {
        text = tag + playerName;
    } else if (!tag.empty()) {
        text = tag + " ";
    }
    // Setting the label is skipped when the text is the one last written. An empty text is not
    // written either, so a plate already drawn keeps its name.
    if ((!text.empty() || isMenuPreview) && text != tmpTextNicknameCheck) {
        TextMesh* label = NameTMP.get();
        if (!label) label = nickname.get();
        if (label) {
            label->text = text;
            // Remembered only once a label has taken it; with no label the next call tries again.
            // The text is moved from and must not be read below.
            tmpTextNicknameCheck = std::move(text);
        }
    }
    // Runs even when the text is unchanged, since updateVisibility may have hidden the plate in
    // the meantime.
    if (tmpTextNicknameCheck.empty()) {
        setActive(nicknameObj, false);
    } else if (!hideNames) {
        setActive(nicknameObj, true);
    }
}

// A missing value hides the armour number, unlike hit points, where a missing key keeps the last
// state.
void Player_control3::applyArmour(const DecodedRecord& record) {
    GameObject* label = armorValueTMP.get();
    if (!label) return;
    const std::optional<int> ap = recordInt(record, PlayerKey::ap);
    if (!ap || *ap < 1) {
        label->setActive(false);
        return;
    }
    label->setActive(true);
    if (TextMesh* t = armorValueTMPText.get()) t->text = std::to_string(*ap);
}

void Player_control3::applyAward(const DecodedRecord& record) {
    const std::optional<int> aw = recordInt(record, PlayerKey::aw);
    SpriteRenderer* badge = prizeSprite.get();
    // A record without the key keeps the badge, whereas a value of 0 removes it.
    if (!aw || !badge) return;
    // Award n is picture n (1-based); beyond the pictures, no badge.
    const bool known = *aw >= 1 && static_cast<std::size_t>(*aw) <= awSprites.size();
    if (known) {
        badge->sprite = awSprites[static_cast<std::size_t>(*aw) - 1];
    } else {
        badge->sprite.clear();
    }
}

void Player_control3::applyRank(const DecodedRecord& record) {
    if (const std::optional<int> r = recordInt(record, PlayerKey::r)) updateRank(*r);
}

// Draws the rank as a picture or, in the level style, as a plain number. It works on the first
// call, on a new rank or on a change of style; otherwise it returns early.
void Player_control3::updateRank(int rank) {
    const game::AvatarScene* sock = _sock.get();
    bool redraw = !rankDrawn;
    if (sock && sock->getNewLvlEnabled() != newLvlView) {
        newLvlView = sock->getNewLvlEnabled();
        redraw = true;
    }
    if (!redraw && rank == playerRank) return;
    rankDrawn = true;
    if (sock) {
        const bool levelStyle = sock->getNewLvlEnabled();
        setActive(newLvlObj, levelStyle);
        // The picture and its side number go off here, since they would overlap the level number.
        // The return keeps the picture code below from switching them on again.
        if (levelStyle) {
            setActive(rankIcon, false);
            setActive(legendRankObj, false);
            if (TextMesh* t = newLvl.get()) t->text = std::to_string(rank);
            playerRank = rank;
            return;
        }
    }
    setActive(rankIcon, true);
    GameObject* icon = rankIcon.get();
    SpriteRenderer* picture = icon ? icon->get<SpriteRenderer>() : nullptr;
    // Ranks above the pictures use the last one with the rest as a number beside it.
    const std::size_t pictures = std::min<std::size_t>(ranksSprites.size(), kRankPictures);
    if (rank >= 1 && pictures > 0) {
        // With 29 pictures, rank 5 takes entry 4 of the list; rank 33 is capped at 29, takes entry
        // 28 and shows 4 beside it. A rank below 1 does not get here and leaves the old picture.
        const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(rank), pictures);
        if (picture) picture->sprite = ranksSprites[index - 1];
        const bool legend = rank > static_cast<int>(kRankPictures);
        setActive(legendRankObj, legend);
        if (legend)
            if (TextMesh* t = LegendRank.get())
                t->text = std::to_string(rank - static_cast<int>(kRankPictures));
    }
    playerRank = rank;
}

}  // namespace rot::world
