/*
 * Checks one JSON item record and, when both its fields can be read, passes it on as an ItemRecord
 * to be drawn in a slot.
 */
#include "activities/tips/tips_item.h"

#include <optional>
#include <string>

#include "platform/base/log.h"

namespace rot::activities::tips {

void drawTypeAndAmount(game::TestSocketIO& c, const ObjectHandle& slotObject, const Json* item,
                       std::string_view where) {
    const std::optional<std::string> type = item ? getString(*item, "t") : std::nullopt;
    const std::optional<int32_t> amount = item ? getInt(*item, "a") : std::nullopt;
    // A null item fails here too, because both reads then give nullopt; the log line says "absent"
    // for it.
    if (!type || !amount) {
        log::warningWith([&] {
            return "[tips] " + std::string(where) + " needs {\"t\": text, \"a\": number}: " +
                   (item ? previewJson(*item, 80) : std::string("absent"));
        });
        return;
    }
    game::ItemRecord r = game::ItemRecord::only(*type, -1);
    r.a = *amount;
    game::showItemOnly(c, slotObject.get(), r);
}

}  // namespace rot::activities::tips
