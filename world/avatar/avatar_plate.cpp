// The name plate elements: visibility by rank and display settings, the status bar, the hp bar
// and number, and the name plate text.
#include "world/avatar/player_control3.h"

#include <algorithm>
#include <string>

#include "game/avatar_scene.h"
#include "platform/core/game_object.h"

namespace rot::world {
namespace {

void setActive(const ObjectHandle& h, bool active) {
    if (GameObject* o = h.get()) o->setActive(active);
}

struct BarColor {
    std::string_view name;
    Color color;
};

constexpr BarColor kEnemyRed{"red", Color::rgba8(255, 119, 97)};
constexpr BarColor kOwnGreen{"green", Color::rgba8(76, 209, 55)};
constexpr BarColor kTeamBlue{"blue", Color::rgba8(0, 151, 230)};
constexpr BarColor kTeamRed{"red", Color::rgba8(194, 54, 22)};

}  // namespace

void Player_control3::updateVisibility(const game::AvatarScene* sock) {
    hideNames = hideBars = hideMessages = false;
    if (!sock || isClient) return;
    const bool lowRank = sock->getRank() <= 2;
    if (lowRank || sock->getHideBars()) {
        hideBars = true;
        if (SpriteRenderer* p = prizeSprite.get()) p->sprite.clear();
        if (elementsBool) {
            setActive(elements, false);
            elementsBool = false;
        }
    }
    if (lowRank || sock->getHideNames()) {
        hideNames = true;
        setActive(nicknameObj, false);
    }
    if (lowRank) {
        hideMessages = true;  // the bubble itself stays as it is
    } else if (sock->getHideChat()) {
        hideMessages = true;
        setActive(ChatMessage, false);
    }
}

void Player_control3::stepStatusBar(float dt) {
    if (statusBarTimeLeft > 0) {
        if (statusBarTimeMax <= 0) {
            statusBarTimeLeft = 0;
            statusBarTimeMax = 0;
        } else {
            statusBarTimeLeft -= dt;
        }
    }
    if (statusBarTimeLeft <= 0) statusBarTimeMax = 0;
    GameObject* bg = statusBarBg.get();
    if (!bg) return;
    const bool shown = statusBarTimeLeft > 0 && statusBarTimeMax > 0;
    // Switched once to its final state: off-then-on would re-register its drawables every step.
    bg->setActive(shown);
    if (!shown) return;
    if (GameObject* bar = statusBar.get())
        bar->transform().localScale.x = statusBarTimeLeft / statusBarTimeMax;
}

void Player_control3::updateHpBarColor() {
    const BarColor* wanted = nullptr;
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
    if (hpValueText != n) {
        hpValueText = n;
        if (TextMesh* t = hpValue.get()) t->text = std::to_string(n);
    }
}

void Player_control3::applyHpFraction(float f) {
    hpBarScale = f > 1 ? 1.0f : f > 0 ? f : 0.0f;
    SpriteRenderer* bar = hpRightBar.get();
    if (!bar) return;
    const float width = std::max(2.56f * hpBarScale, 0.2f);
    bar->size = {width, 0.48f};
    // The fill keeps its left end where the full bar's is.
    bar->gameObject().transform().localPosition.x = (width - 2.56f) / 2;
}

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
    if ((!text.empty() || isMenuPreview) && text != tmpTextNicknameCheck) {
        if (TextMesh* t = NameTMP.get()) t->text = text;
        tmpTextNicknameCheck = std::move(text);
    }
    if (tmpTextNicknameCheck.empty()) {
        setActive(nicknameObj, false);
    } else if (!hideNames) {
        setActive(nicknameObj, true);
    }
}

}  // namespace rot::world
