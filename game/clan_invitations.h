// ClanInvitations: the clan invitations in both directions, as the game layer's notices and the
// player actions window reach them. The social layer provides it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rot::game {

class ClanInvitations {
  public:
    virtual ~ClanInvitations() = default;
    // A clan invites the player: the invitation popup shows for about 2 s after the last one,
    // naming the clan; nullptr keeps the text of the last invitation.
    virtual void invitedToClan(const std::string* clanName) = 0;
    // The player actions window's clan invitation button: closes that window and, for a clan
    // leader, opens the panel that sends the invitation to this player.
    virtual void showInviteClanPanel(std::string_view playerName, int64_t playerID) = 0;
};

}  // namespace rot::game
