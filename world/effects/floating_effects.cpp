// The damage number and the emote bubble: both skip the step after they are armed, rise every
// step, fade, and go back to their pools.
#include <algorithm>
#include <cstddef>
#include <string>

#include "game/pool_store.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/utf8.h"
#include "world/effects/emotes.h"
#include "world/effects/hp_deal.h"

namespace rot::world {

namespace {

constexpr float kRisePerStep = 0.015f;

std::size_t codePoints(std::string_view text) {
    std::size_t n = 0;
    // Counts characters rather than bytes, so setHp's length limits do not depend on how many
    // bytes a character takes. The loop relies on decodeUtf8 to advance pos.
    for (std::size_t pos = 0; pos < text.size(); ++n) gfx::decodeUtf8(text, pos);
    return n;
}

void rise(GameObject& o, float dz) {
    Vec3 p = o.worldPosition();
    // The climb is a fixed amount per step, not scaled by the time step, so the height reached
    // depends on the step rate.
    p.y += kRisePerStep;
    p.z += dz;
    o.setWorldPosition(p);
}

// Back to its pool once its time is up, only with a scene that keeps pools.
void expire(GameObject& o, const Handle<game::AvatarScene>& sock, std::string_view pool) {
    game::AvatarScene* scene = sock.get();
    if (!scene) return;
    if (game::PoolStore* pools = scene->pools()) pools->maybeAddToPool(pool, o);
}

}  // namespace

void hpDeal::setHp(std::string_view text, game::AvatarScene* sock) {
    firstTick = true;
    const std::size_t length = codePoints(text);
    float lifetime = 1.35f;
    if (length >= 12) {
        // The shift is relative to where the object stands, so position it before calling setHp.
        // Another call with a long text shifts it again.
        Vec3 p = gameObject().worldPosition();
        p.x -= 2;
        gameObject().setWorldPosition(p);
        lifetime = length >= 20 ? 4.0f : 3.0f;
    }
    hpSet = true;
    disappearTimeLeft = lifetime;
    alpha_ = 255;
    if (TextMesh* t = hp.get()) {
        t->text.assign(text);
        t->color = Color::rgba8(255, 255, 255);
    }
    _sock = sock;
}

void hpDeal::fixedUpdate() {
    if (firstTick) {
        firstTick = false;
        return;
    }
    // A longer-lived number stays opaque until 1.35 s remain, so a 3 s one holds full alpha for
    // about 1.65 s. Alpha then falls by 2 a step from 255 to 1 in 127 steps, and max turns the
    // next result, -1, into 0.
    if (hpSet && disappearTimeLeft <= 1.35f) {
        alpha_ = std::max(0, alpha_ - 2);
        if (TextMesh* t = hp.get()) t->color.a = static_cast<float>(alpha_) / 255.0f;
    }
    rise(gameObject(), 0);
    disappearTimeLeft -= engine().deltaTime();
    if (disappearTimeLeft < 0) expire(gameObject(), _sock, kHpObjectPool);
}

void emotes::setEmote(int n, game::AvatarScene* sock) {
    disappearTimeLeft = 2;
    firstTick = true;
    emoteSet = true;
    _sock = sock;
    // The timer and scene are set before these checks, so a bubble with an unknown number still
    // rises and expires.
    if (!sock) return;
    const auto smiles = sock->smiles();
    if (n < 0 || static_cast<std::size_t>(n) >= smiles.size()) {
        log::warningWith([&] { return "[world] no emote picture " + std::to_string(n); });
        return;
    }
    if (SpriteRenderer* r = emoteRender.get()) {
        r->sprite = smiles[static_cast<std::size_t>(n)];
        r->color = Color::rgba8(255, 255, 255);
    }
    const float scale = n == 21 || n == 22 ? 0.7f : 1.0f;
    gameObject().transform().localScale = {scale, scale, 1};
    opacity = 1;
}

void emotes::fixedUpdate() {
    if (firstTick) {
        firstTick = false;
        return;
    }
    rise(gameObject(), -0.001f);
    // Testing for more than 0.02 before subtracting keeps opacity from going below zero. The first
    // fading step takes 1 to 0.98, which is written as alpha 249 after truncation.
    if (disappearTimeLeft < 0.8f && opacity > 0.02f) {
        opacity -= 0.02f;
        SpriteRenderer* r = emoteRender.get();
        if (r && !r->sprite.empty()) {
            const auto a = static_cast<uint8_t>(std::clamp(opacity * 255.0f, 0.0f, 255.0f));
            r->color = Color::rgba8(255, 255, 255, a);
        }
    }
    disappearTimeLeft -= engine().deltaTime();
    if (disappearTimeLeft < 0) expire(gameObject(), _sock, kEmoteObjectPool);
}

}  // namespace rot::world
