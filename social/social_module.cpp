#include "social/social_module.h"

namespace rot::social {

void SocialModule::bindEvents(game::EventBinder& b) {
    for (const char* event : {"cChat", "cMems", "em", "clanData", "top5Data", "top10Clan",
                              "newMail", "mail", "arena", "party"})
        b.ignore(event);
}

}  // namespace rot::social
