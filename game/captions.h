// Captions of the connection screens, the reconnect overlay, the main-menu button and the sectors
// panel. A caption of nullptr keeps the scene's own text for that language.
#pragma once

#include <array>

namespace rot::game {

struct ConnectionCaptions {
    const char* connectingTitle;
    const char* connectingDescription;
    const char* reconnect;
    const char* mainMenu;
    std::array<const char*, 5> sectorNames;
    const char* travel;
};

const ConnectionCaptions& connectionCaptions(bool english);

// The texts the scene's objects are built with (the connecting screen's English texts, the
// Russian main-menu and travel captions).
struct SceneTexts {
    const char* connectingTitle;
    const char* connectingDescription;
    const char* mainMenu;
    const char* travel;
};
const SceneTexts& sceneTexts();

}  // namespace rot::game
