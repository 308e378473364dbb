/*
 * Registers the builders that make the world map's markers, keyed by template name. Each builder
 * creates a root object, usually with its picture, then adds children in a fixed order, because
 * the code that draws the map fills them by index and not by name. Texts start empty and extra
 * marks start hidden, so a new marker shows its picture until the map code fills it in.
 */
#include "activities/map/map_templates.h"

#include <string>

#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

namespace {

using ui::Anchor;
using ui::at;

constexpr float kIcon = 44;

// A null sprite leaves the root without an image. Templates that need this add their picture as
// child 0, which moves their text to child 1.
GameObject& root(Engine& e, const char* name, const char* sprite, Vec2 size = {kIcon, kIcon}) {
    GameObject& r = e.create(name);
    r.rect();
    ui::place(r, at(Anchor::Center, {0, 0}, size));
    if (sprite) r.add<ui::Image>().sprite = sprite;
    return r;
}

// Negative y lies below the centre: a 44-high picture ends at -22, so an offset of -36 puts the
// text under it.
GameObject& caption(GameObject& parent, const char* name, float y, int size = 22) {
    return ui::label(parent, name, "", size, ui::Align::Center,
                     at(Anchor::Center, {0, y}, {260, 30}))
        .gameObject();
}

// A marker that is only its picture.
void plain(Engine& engine, const char* name, const char* sprite) {
    // The lambda keeps the two pointers, not copies of the text, so callers must pass strings that
    // live as long as the template, such as literals.
    engine.registerTemplate(
        name, [name, sprite](Engine& e) -> GameObject& { return root(e, name, sprite); });
}

// A marker with its text as child 0, under the picture.
void withText(Engine& engine, const char* name, const char* sprite) {
    engine.registerTemplate(name, [name, sprite](Engine& e) -> GameObject& {
        GameObject& r = root(e, name, sprite);
        caption(r, "text", -36);
        return r;
    });
}

}  // namespace

void registerMapTemplates(Engine& engine) {
    engine.registerTemplate("MapObjectPlayer", [](Engine& e) -> GameObject& {
        GameObject& r = root(e, "MapObjectPlayer", nullptr);
        ui::image(r, "icon", "mapPlayer", ui::fill());
        caption(r, "text", -36, 24);
        return r;
    });
    // No size is set here, since the map window stretches each zone over its own area. The
    // fixed-size holder keeps the level text centred however large the zone becomes.
    engine.registerTemplate("mapDangerZone", [](Engine& e) -> GameObject& {
        GameObject& r = e.create("mapDangerZone");
        r.rect();
        r.add<ui::RawImage>().color = Color::rgba8(255, 10, 0, 50);
        GameObject& holder = ui::panel(r, "levels", at(Anchor::Center, {0, 0}, {160, 34}));
        caption(holder, "text", 0, 24);
        return r;
    });
    engine.registerTemplate("mapGen", [](Engine& e) -> GameObject& {
        GameObject& r = root(e, "mapGen", nullptr, {60, 60});
        ui::image(r, "icon", "mapGen", ui::fill());
        caption(r, "title", 48, 20);
        game::makeItemSlot(r, "item", at(Anchor::Center, {0, 0}, {56, 56}));
        GameObject& timer = caption(r, "timer", -44, 20);
        timer.add<game::timeToText>();
        return r;
    });
    plain(engine, "MapObjectClan", "mapClan");
    withText(engine, "MapObjectParty", "mapParty");
    plain(engine, "MapObjectEnemy", "mapEnemy");
    plain(engine, "MapObjectClanBot", "mapClanBot");
    // The picture is 12 units taller than the usual 44, so the caption sits 6 lower, at -42
    // instead of -36.
    engine.registerTemplate("MapObjectBoss", [](Engine& e) -> GameObject& {
        GameObject& r = root(e, "MapObjectBoss", "mapBoss", {56, 56});
        caption(r, "text", -42);
        return r;
    });
    withText(engine, "MapObjectStorage", "mapStorage");
    withText(engine, "MapObjectFp", "mapFp");
    plain(engine, "MapObjectFlag", "mapFlag");
    engine.registerTemplate("MapObjectBuiling", [](Engine& e) -> GameObject& {
        GameObject& r = root(e, "MapObjectBuiling", nullptr, {56, 56});
        ui::image(r, "icon", "mapBuilding", ui::fill());
        caption(r, "name", -40);
        // This empty panel draws nothing but takes index 2, so the wish mark stays child 3, where
        // the map window looks for it.
        ui::panel(r, "spacer", at(Anchor::Center, {0, 0}, {0, 0}));
        GameObject& wish =
            ui::image(r, "wish", "mapWish", at(Anchor::TopRight, {14, 14}, {30, 30})).gameObject();
        wish.setActive(false);
        return r;
    });
    plain(engine, "MapObjectBed", "mapBed");
}

}  // namespace rot::activities
