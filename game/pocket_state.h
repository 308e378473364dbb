// PocketState: what the "pocket" snapshot tells other windows, read-only. The pocket module owns
// and provides it; until the first snapshot it holds the start values.
#pragma once

namespace rot::game {

struct PocketState {
    // The player leads a clan ("l" = 1).
    bool isLeader = false;
    // Seconds left of the clan's daily rating period ("dcct").
    int dailyClanTimeLeft = 0;
};

}  // namespace rot::game
