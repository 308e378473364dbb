// One member of the group window: the character's picture, the rank badge with the number beside
// it past the last badge, the nickname, "Leader" on the leader's portrait, and the buttons the
// player may use on it (leave on the own portrait; set leader and kick on the others', for the
// leader only).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/test_socket_io.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rot {
class Engine;
}

namespace rot::social::group {

// The rank badges: a rank of 1 to 29 shows its own badge and no number, a higher one the last
// badge with the ranks beyond it; below 1 there is no badge (nullopt, the portrait keeps its own).
struct RankBadge {
    int picture = 0;  // 1..29
    std::string number;
};
std::optional<RankBadge> rankBadge(int32_t rank);

class charportrait final : public Component {
  public:
    ObjectHandle leader, nickname, rank, rankN, charImage;
    ObjectHandle giveLeaderObj, giveLeaderButton, giveLeaderText, kickObj, kickButton, kickText;
    Handle<game::TestSocketIO> TestSock;
    int64_t ID = -1;
    int64_t leaderID = -1;

    // Fills the portrait; charID is the group's portrait number (the character's id + 1).
    void setSock(game::TestSocketIO& controller, int64_t id, int64_t leader, int32_t charID,
                 int32_t rank, const std::string& name);
};

inline constexpr std::string_view kMemberTemplate = "partyPanelMemberPrefab";
// Registers the portrait template; its buttons send "leaderMember" and "kickMember" with the
// portrait's member once it has a controller.
void registerMemberTemplate(Engine& engine);

}  // namespace rot::social::group
