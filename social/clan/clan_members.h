// The clan's member list: "cMems" draws one row per member (badge, portrait, second number,
// nickname, role and when the member was last seen), counts who is online, and arms each row's
// option button for the member actions panel. The list opens over the clan page.
#pragma once

#include <cstdint>
#include <string>

#include "game/captions.h"
#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social::clan {

// The role label: 1 leader, 2 recruiter, anything else recruit (colour tags included).
std::string clanRoleText(int role, game::Language language);
// When a member was last seen: under 600 s (a negative value too) online, then minutes, hours,
// days, and from 30 days "a long time ago".
std::string lastSeenText(int64_t seconds, game::Language language);

class ClanMembers final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "clan members"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    void cMemsJson(const Json* data);

    ObjectHandle cWMembers, clanMembersList, clanMembersTotal, clanMembersOnline, clanMembersClose;

  private:
    // One member's row; true when the member counts as online.
    bool drawMember(GameObject& row, const Json& record);
    ObjectHandle holder_;
};

}  // namespace rot::social::clan
