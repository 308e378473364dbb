/*
 * Ties two confirm types to controller tasks; accepting one calls callTask with that type's own
 * string.
 */
#include "items/items_module.h"

#include "game/test_socket_io.h"

namespace rot::items {

using game::ConfirmAction;

void ItemsModule::bindEvents(game::EventBinder& b) {
    for (const char* type : {"resetNicknameZ", "resetNicknameG"})
        b.confirm(type, [this, type](const ConfirmAction&) { controller().callTask(type); });
}

}  // namespace rot::items
