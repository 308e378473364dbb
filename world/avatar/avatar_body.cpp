// The placeholder figure until the part assembly lands: a body, a marker towards the facing that
// stands farther out while running, and a flash while a shot runs.
#include "world/avatar/player_control3.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace rot::world {
namespace {

constexpr float kMarkerIdle = 0.28f;
constexpr float kMarkerRun = 0.42f;
constexpr float kFlashDistance = 0.55f;
constexpr float kDiagonal = 0.70710678f;

void show(const Handle<SpriteRenderer>& h, bool on) {
    if (SpriteRenderer* r = h.get()) r->setEnabled(on);
}

// The unit vector of a facing (y upwards).
Vec2 facingVector(int vector) {
    const Direction* d = directionOfFacing(vector);
    if (!d) return {0, -1};
    const float k = d->vectorX != 0 && d->vectorY != 0 ? kDiagonal : 1.0f;
    return {d->vectorX * k, d->vectorY * k};
}

void placeAt(SpriteRenderer& r, Vec2 at) {
    Vec3& p = r.gameObject().transform().localPosition;
    p.x = at.x;
    p.y = at.y;
}

}  // namespace

void Player_control3::setAnimationNew(std::string_view state) {
    SpriteRenderer* body = figure.body.get();
    if (body) {
        body->setEnabled(true);
        body->color = rollingTimeLeft > 0 ? figure.rollColor
                      : isClient          ? figure.ownColor
                                          : figure.otherColor;
    }
    if (rollingTimeLeft > 0) {
        // A roll shows the body alone.
        show(figure.marker, false);
        show(figure.flash, false);
        return;
    }
    const Vec2 dir = facingVector(facing.vector);
    if (SpriteRenderer* marker = figure.marker.get()) {
        marker->setEnabled(true);
        placeAt(*marker, dir * (state == "run" ? kMarkerRun : kMarkerIdle));
    }
    if (SpriteRenderer* flash = figure.flash.get()) {
        flash->setEnabled(isShooting);
        if (isShooting) placeAt(*flash, dir * kFlashDistance);
    }
}

void Player_control3::refreshFigure() {
    setAnimationNew(animationState);
}

void Player_control3::playAnimation(std::string_view) {
    // No flash animator on these templates: nothing to drive.
}

void Player_control3::disableAllPlayer() {
    show(figure.body, false);
    show(figure.marker, false);
    show(figure.flash, false);
}

void Player_control3::resetForPool() {
    if (AudioSource* s = weaponSound.get()) s->setMute(true);
    chatMsg2.clear();
    if (TextMesh* t = ChatMessageText.get()) t->text.clear();
    if (TextMesh* t = NameTMP.get()) t->text.clear();
    clanName.clear();
    playerName.clear();
    tmpTextNicknameCheck.clear();
    disableAllPlayer();
}

}  // namespace rot::world
