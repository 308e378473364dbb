/*
 * Picks one tile at start and hides the other two: r = 1.4 shows tile2, and without a random
 * service r is 0, so tile1 shows.
 */
#include "world/objects/user_player.h"

#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot::world {

void UserPlayer::start() {
    RandomSource* random = engine().service<RandomSource>();
    const float r = random ? random->range(0, 3) : 0.0f;
    const int shown = r < 1 ? 1 : r < 2 ? 2 : 3;
    const ObjectHandle* tiles[] = {&tile1, &tile2, &tile3};
    for (int i = 0; i < 3; ++i)
        if (GameObject* o = tiles[i]->get()) o->setActive(i + 1 == shown);
}

}  // namespace rot::world
