/*
 * Draws an item record as a plain cell with a picture, an amount and an upgrade row.
 * registerItemSlotTemplate builds the object tree and leaves handles to its children in the
 * component. setData later fills those children and hands the row to setUps, which relies on the
 * record already being stored.
 */
#include "items/item_slot.h"

#include <string>

#include "game/widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

namespace {
// The types whose picture is none: the plain empty cell and no item at all.
bool drawsNoPicture(const std::string& type) {
    return type.empty() || type == "empty";
}

constexpr int kUpgradeKinds = 24;
}  // namespace

void item_slot::setData(game::TestSocketIO& sock, const game::ItemRecord& record, const Json* ups) {
    if (!goFound) {
        go = &sock;
        goFound = true;
    }
    // Has to come before setUps, which takes the "disabledTrade" mark from record_.b and not from
    // its argument.
    record_ = record;
    // A record with b above 0 needs the row even without upgrades, for the mark alone.
    if (record.b > 0 || ups) {
        setUps(ups);
    } else {
        game::show(upIcons, false);
    }
    // An amount of 5 is written as "5"; 1, 0 or less clears the text.
    game::setText(amountText, record.a > 1 ? std::to_string(record.a) : std::string());
    if (GameObject* o = icon.get()) {
        const bool shown = !drawsNoPicture(record.type);
        if (auto* image = o->get<ui::Image>()) {
            image->setEnabled(shown);
            image->sprite = shown ? record.type : std::string();
        }
    }
}

void item_slot::setUps(const Json* ups) {
    GameObject* row = upIcons.get();
    if (!row) return;
    row->setActive(true);
    // The row is rebuilt from nothing, otherwise every redraw would add its elements to the
    // earlier ones.
    engine().destroyChildren(*row);
    const auto element = [&](std::string sprite) {
        ui::image(*row, "upElem", std::move(sprite), ui::at(ui::Anchor::Left, {0, 0}, {18, 18}))
            .raycastTarget = false;
    };
    if (ups && ups->is_array())
        for (const Json& entry : *ups) {
            if (!entry.is_array() || entry.empty()) continue;
            // Only the first number of an entry counts here: [3, 2] draws "up3", while [25] is out
            // of range and draws "upElem".
            const std::optional<int32_t> kind = asInt(entry[0]);
            element(kind && *kind >= 1 && *kind <= kUpgradeKinds ? "up" + std::to_string(*kind)
                                                                 : "upElem");
        }
    if (record_.b >= 1) element("disabledTrade");
}

void registerItemSlotTemplate(Engine& engine) {
    engine.registerTemplate(std::string(game::kItemSlotTemplate), [](Engine& e) -> GameObject& {
        using ui::Anchor;
        using ui::at;
        GameObject& root = e.create("item_slot");
        ui::place(root, at(Anchor::Center, {0, 0}, {96, 96}));
        root.add<ui::Image>().color = Color::rgba8(46, 52, 60, 220);
        item_slot& slot = root.add<item_slot>();
        ui::Image& picture = ui::image(root, "icon", "", ui::fill(10));
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        picture.setEnabled(false);
        slot.icon = picture.gameObject().handle();
        slot.amountText = ui::label(root, "amountText", "", 22, ui::Align::BottomRight, ui::fill(4))
                              .gameObject()
                              .handle();
        GameObject& ups = ui::panel(root, "upIcons", at(Anchor::StretchBottom, {0, 2}, {-8, 20}));
        auto& rowLayout = ups.add<ui::HorizontalLayoutGroup>();
        rowLayout.spacing = 2;
        rowLayout.childForceExpandHeight = true;
        // Hidden until setUps switches it on, so a new cell shows no empty row.
        ups.setActive(false);
        slot.upIcons = ups.handle();
        return root;
    });
}

}  // namespace rot::items
