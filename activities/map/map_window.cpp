/*
 * Shows the world map and redraws it from scratch with each "map" event. Clicking the map button
 * only sends a request; the window appears when a usable reply reaches map(), which stores the
 * picture size, clears the old markers and places the new ones. Markers are anchored by fractions
 * of that picture size, so it must be set before marker() or localPointOf() is used. The views and
 * marker templates are built first, then the WorldMap hook restores the zoom and the Bindings hook
 * connects the buttons.
 */
#include "activities/map/map_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "activities/map/map_templates.h"
#include "game/components/item_slot.h"
#include "game/components/time_to_text.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

namespace rot::activities {

using game::setText;
using game::show;
using ui::Anchor;
using ui::at;

namespace {

// Going from full size to the smallest takes five steps: 1.0, 0.9, 0.8, 0.7, 0.6, 0.5.
constexpr float kZoomStep = 0.1f, kZoomMin = 0.5f, kZoomMax = 1.0f;

constexpr game::Caption kCaptions[] = {
    {"travelBaseButtonTitle", "Travel", "Путешествие"},
};

// Drags the map container around under the scroll view.
class MapPan final : public Component, public ui::BeginDragHandler, public ui::DragHandler {
  public:
    ObjectHandle content;
    void onBeginDrag(const ui::PointerEvent&) override {}
    void onDrag(const ui::PointerEvent& e) override {
        GameObject* c = content.get();
        ui::UiSystem* ui = engine().service<ui::UiSystem>();
        // The drag distance is divided by the canvas scale to get canvas units: at scale 2, a drag
        // of 10 moves the map by 5. The test below also rejects a NaN scale, and y is subtracted
        // because the pointer's y runs opposite to the layout's.
        const float scale = ui ? ui->canvasScale(gameObject()) : 0;
        if (!c || !(scale > 0)) return;
        c->rect().anchoredPosition.x += e.delta.x / scale;
        c->rect().anchoredPosition.y -= e.delta.y / scale;
    }
};

// A number of a marker entry, as a 32-bit float; nullopt for anything else or a non-finite one.
std::optional<float> finiteNumber(const Json& v) {
    std::optional<float> f = asFloat(v);
    if (!f || !std::isfinite(*f)) return std::nullopt;
    return f;
}
// A missing key and an unusable value both give nullopt, so callers need one test for the two
// cases.
std::optional<float> field(const Json& o, std::string_view key) {
    auto it = o.find(key);
    return it == o.end() ? std::nullopt : finiteNumber(*it);
}
// Drops the fraction but stays a float for the arithmetic that follows: 12.9 becomes 12.
float trunc32(float v) {
    return static_cast<float>(truncToInt32(v));
}
std::string whole(float v) {
    return std::to_string(truncToInt32(v));
}

// The pointer refers to the string inside the JSON value, so it is valid only while that value
// lives unchanged.
const std::string* textIn(const Json& o, std::string_view key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}
// The "EN" or "RU" text of a {"EN", "RU"} object; "" when it has none.
std::string byLang(const Json* names, bool en) {
    // There is no fallback to the other language: a name that has only "EN" gives an empty text in
    // Russian.
    if (!names || !names->is_object()) return "";
    const std::string* t = textIn(*names, en ? "EN" : "RU");
    return t ? *t : "";
}

// Follows child indices down from the marker, so {0, 0} is the first child of the first child. A
// null marker or a missing child ends the walk quietly, which lets callers pass the result of
// marker() unchecked.
void childText(GameObject* marker, std::initializer_list<long long> path, std::string text) {
    GameObject* o = marker;
    for (long long i : path) o = o ? o->child(i) : nullptr;
    if (o) setText(o->handle(), std::move(text));
}

// The entries of a marker list: each a list of at least `numbers` leading numbers. A bad entry is
// skipped with one log line per event and list.
template <class F>
void eachEntry(const Json& d, std::string_view key, size_t numbers, F&& draw) {
    // A missing list is normal and stays silent, while a key that holds something else is logged.
    auto it = d.find(key);
    if (it == d.end()) return;
    if (!it->is_array()) {
        log::warningWith([&] {
            return "[map] \"" + std::string(key) + "\" is not a list: " + previewJson(*it, 60);
        });
        return;
    }
    bool logged = false;
    for (const Json& entry : *it) {
        // Only finite numbers are collected, so one size check catches both short entries and bad
        // values: with three needed, [5, null, 7] yields two and is skipped.
        std::vector<float> v;
        if (entry.is_array() && entry.size() >= numbers)
            for (size_t i = 0; i < numbers; ++i)
                if (auto f = finiteNumber(entry[i])) v.push_back(*f);
        if (v.size() != numbers) {
            if (!logged)
                log::warningWith([&] {
                    return "[map] a bad \"" + std::string(key) +
                           "\" entry skipped: " + previewJson(entry, 60);
                });
            logged = true;
            continue;
        }
        // The raw entry goes along with the numbers because some lists carry texts or further
        // values after them.
        draw(entry, v);
    }
}

}  // namespace

std::span<const game::Caption> MapWindow::captions() const {
    return kCaptions;
}

void MapWindow::buildViews(GameObject& panels) {
    // map() creates markers by template name, so the templates must be registered before the first
    // event is drawn.
    registerMapTemplates(controller().engine());
    using game::palette::kGold;
    using game::palette::kWindow;

    GameObject* normal = panels.findDeep("normalModeCanvas");
    GameObject& hud = normal ? *normal : panels;
    MapButton = ui::imageButton(hud, "MapButton", "MapButton",
                                at(Anchor::TopRight, {-260, -200}, {100, 100}))
                    .gameObject()
                    .handle();
    // The travel button sits in the HUD's holder, which the snapshot's "tr" shows.
    if (GameObject* holder = panels.findDeep("travelBaseButtonObj")) {
        travelBaseButtonObj = holder->handle();
        ui::Button& b =
            ui::imageButton(*holder, "travelBaseButton", "", ui::fill(), game::palette::kClear);
        travelBaseButton = b.gameObject().handle();
        travelBaseButtonTitle =
            ui::label(*holder, "travelBaseButtonTitle", "Travel", 20, ui::Align::Center,
                      at(Anchor::Bottom, {0, -26}, {160, 28}))
                .gameObject()
                .handle();
    } else {
        // Without the holder the travel handles stay empty, and the rest of the window is still
        // built.
        log::error("[map] no \"travelBaseButtonObj\" for the travel button");
    }

    GameObject& window =
        ui::panel(panels, "MapPanel", at(Anchor::Center, {-90, 0}, {1340, 860}), kWindow);
    // Stays hidden until map() has a usable reply to draw.
    window.setActive(false);
    MapPanel = window.handle();
    MapNameText = ui::label(window, "MapNameText", "", 36, ui::Align::Center,
                            at(Anchor::Top, {0, -16}, {900, 50}))
                      .gameObject()
                      .handle();
    MapCoordsText = ui::label(window, "MapCoordsText", "", 26, ui::Align::Right,
                              at(Anchor::BottomRight, {-30, 18}, {500, 40}))
                        .gameObject()
                        .handle();
    GameObject& view = ui::panel(window, "mapScrollRect", at(Anchor::Center, {0, -6}, {1290, 720}),
                                 Color::rgba8(12, 16, 20, 255));
    // The picture can be larger than this 1290 by 720 view, so whatever reaches past its edges is
    // clipped.
    view.add<ui::RectMask>();
    mapScrollRect = view.handle();
    // The 100 by 100 size is a placeholder that map() replaces with the picture's size.
    GameObject& container = ui::panel(view, "MapContainer", at(Anchor::Center, {0, 0}, {100, 100}),
                                      Color::rgba8(46, 70, 44, 255));
    // The picture's top-left corner is its origin; the scroll view's centre is the map's.
    container.rect().pivot = {0, 1};
    MapContainer = container.handle();
    // The handler sits on the view and not on the container, so the fixed view receives the drag
    // while the container moves beneath it.
    view.add<MapPan>().content = MapContainer;

    MapPanelCloseButton = ui::imageButton(window, "MapPanelCloseButton", "close",
                                          at(Anchor::TopRight, {-14, -14}, {70, 70}))
                              .gameObject()
                              .handle();
    auto zoomButton = [&](const char* name, const char* text, float x) {
        ui::Button& b =
            ui::imageButton(window, name, "", at(Anchor::BottomLeft, {x, 14}, {70, 50}), kGold);
        ui::label(b.gameObject(), std::string(name) + "Text", text, 36, ui::Align::Center);
        return b.gameObject().handle();
    };
    mapMinus = zoomButton("mapMinus", "-", 30);
    mapPlus = zoomButton("mapPlus", "+", 110);
}

void MapWindow::bindEvents(game::EventBinder& b) {
    b.bind("map", [this](const Json* d) { map(d); });
}

void MapWindow::run(game::Hook hook, float) {
    game::TestSocketIO& c = controller();
    if (hook == game::Hook::WorldMap) {
        // The controller read the setting at start-up (storing 1 when it was absent).
        const float stored = c.camera.mapScale;
        // std::clamp would let a NaN through, so a non-finite value is caught first and gives full
        // size. Otherwise a stored 3 becomes 1 and 0.2 becomes 0.5.
        mapScale = std::isfinite(stored) ? std::clamp(stored, kZoomMin, kZoomMax) : kZoomMax;
        applyScale();
        return;
    }
    if (hook != game::Hook::Bindings) return;
    // The action is captured by copy because the click comes long after this function has
    // returned. The reference to the controller is not to a local, so it may be kept.
    auto clickThen = [&c](const ObjectHandle& button, auto action) {
        game::onClick(button, [&c, action] {
            action();
            c.playClickSound();
        });
    };
    clickThen(MapButton, [this] { openMap(); });
    clickThen(MapPanelCloseButton, [this] { closeMap(); });
    clickThen(mapPlus, [this] { zoom(+1); });
    clickThen(mapMinus, [this] { zoom(-1); });
    clickThen(travelBaseButton, [&c] { c.callTask("tp"); });
}

void MapWindow::openMap() {
    // Does not show the window itself; that happens in map() when the reply arrives.
    controller().callTask("getMap");
}

void MapWindow::closeMap() {
    // The markers are destroyed along with hiding the window, so no marker pointer may be kept
    // across a close. The next "map" event builds them anew.
    show(MapPanel, false);
    if (GameObject* c = MapContainer.get()) controller().engine().destroyChildren(*c);
}

// Any positive direction zooms in, and zero or less zooms out. The limits cut the last step short:
// from 0.95 one step in gives 1.0, not 1.05. The new value is saved with each click.
void MapWindow::zoom(int direction) {
    mapScale = direction > 0 ? std::min(mapScale + kZoomStep, kZoomMax)
                             : std::max(mapScale - kZoomStep, kZoomMin);
    controller().settings().setFloat("mapScale", mapScale);
    applyScale();
}

void MapWindow::applyScale() {
    // Markers are children of the container, so this one scale enlarges or shrinks them together
    // with the picture.
    if (GameObject* c = MapContainer.get()) c->transform().localScale = {mapScale, mapScale, 1};
}

// Returns null when the container is gone or the template cannot be instantiated. The point is in
// picture units, with y running from 0 at the top to minus the height at the bottom; picture_ must
// already hold positive sizes, as it is the divisor.
GameObject* MapWindow::marker(std::string_view templateName, Vec2 local) {
    GameObject* container = MapContainer.get();
    if (!container) return nullptr;
    GameObject* m = controller().engine().instantiate(templateName, container);
    if (!m) return nullptr;
    // Anchored at its fraction of the picture, so the container's zoom moves it with the picture.
    RectTransform& r = m->rect();
    // With a 1000 by 800 picture, the point {250, -200} gives the anchor {0.25, 0.75}.
    r.anchorMin = r.anchorMax = {local.x / picture_.x, 1 + local.y / picture_.y};
    r.anchoredPosition = {0, 0};
    return m;
}

// Reverses the calculation in marker(): the anchor {0.25, 0.75} on a 1000 by 800 picture gives
// back {250, -200}. Averaging both anchors also yields the centre of a stretched danger zone.
Vec2 MapWindow::localPointOf(const GameObject& m) const {
    const RectTransform* r = m.rectIfAny();
    if (!r) return {};
    const Vec2 a = (r->anchorMin + r->anchorMax) * 0.5f;
    return {a.x * picture_.x, (a.y - 1) * picture_.y};
}

void MapWindow::map(const Json* data) {
    if (!data) return;
    const Json* p = data->is_object() && data->contains("p") ? &(*data)["p"] : nullptr;
    std::optional<float> fx, fy, mx, my, px, py;
    if (p && p->is_object()) {
        fx = field(*p, "fx"), fy = field(*p, "fy"), mx = field(*p, "mx"), my = field(*p, "my");
        // The player's position only has to be finite; unlike the four sizes it may be zero or
        // negative.
        px = field(*p, "x"), py = field(*p, "y");
    }
    // Sizes that are not positive would divide by zero or fold the picture.
    if (!fx || !fy || !mx || !my || !px || !py || !(*fx > 0) || !(*fy > 0) || !(*mx > 0) ||
        !(*my > 0)) {
        // Nothing has been touched yet, so a bad message leaves the window and the last map as
        // they were.
        log::warningWith([&] {
            return "[map] \"map\" without a usable \"p\": " +
                   (p ? previewJson(*p, 100) : std::string("none"));
        });
        return;
    }
    const Json& d = *data;
    // sx and sy are picture units per world unit: a 1000-wide picture of a 2000-wide world gives
    // 0.5. World y counts up from the bottom edge, so subtracting h turns it into the container's
    // space: y = 0 lands at -h, the bottom, and y = my lands at 0, the top.
    const float sx = *fx / *mx, sy = *fy / *my, h = *fy;
    const bool en = controller().settings().getString("lang") == "EN";

    show(MapPanel, true);
    GameObject* container = MapContainer.get();
    if (!container) return;
    // Must come before the first marker() call below, which divides by it.
    picture_ = {*fx, *fy};
    container->rect().sizeDelta = picture_;
    controller().engine().destroyChildren(*container);

    // Kept until the end of the function, where the view is centred on it. Its text is child 1
    // because child 0 is the icon.
    GameObject* player = marker("MapObjectPlayer", {sx * *px, sy * *py - h});
    childText(player, {1}, en ? "You" : "Вы");

    // Without "t" the previous title stays; a "t" that lacks the current language clears it.
    if (auto it = d.find("t"); it != d.end()) setText(MapNameText, byLang(&*it, en));

    // The seven numbers are the centre x and y, width, height, a strength for the colour's alpha,
    // and the two ends of the level range.
    eachEntry(d, "dz", 7, [&](const Json&, const std::vector<float>& v) {
        const float x = trunc32(v[0]), y = trunc32(v[1]), w = trunc32(v[2]), hh = trunc32(v[3]);
        GameObject* m = marker("mapDangerZone", {sx * x, sy * y - h});
        if (!m) return;
        // The zone spans its share of the picture, so it zooms with it.
        RectTransform& r = m->rect();
        // Half the zone's size as a fraction of the picture: with sx 0.5, a width of 200 and a
        // 1000-wide picture it is 100 / 2000 = 0.05, so the zone covers a tenth of the width. The
        // centre is copied next, before the anchors it comes from are overwritten.
        const Vec2 half{sx * w / (2 * picture_.x), sy * hh / (2 * picture_.y)};
        const Vec2 c = r.anchorMin;
        r.anchorMin = c - half;
        r.anchorMax = c + half;
        r.sizeDelta = {0, 0};
        // Wraps the alpha into 0 to 255 even for odd input: 5 gives 50, 30 gives 300 and wraps to
        // 44, and -1 gives -10 and wraps to 246. The product is taken in 64 bits so that it cannot
        // overflow.
        const int64_t alpha = ((static_cast<int64_t>(truncToInt32(v[4])) * 10) % 256 + 256) % 256;
        game::setColor(m->handle(), Color::rgba8(255, 10, 0, static_cast<uint8_t>(alpha)));
        childText(m, {0, 0}, whole(v[5]) + "-" + whole(v[6]));
    });

    // Truncates after scaling, so 25 at sx 0.5 lands on 12 and not 12.5. The player, buildings and
    // bed keep their fractions, and danger zones truncate before scaling.
    auto point = [&](const std::vector<float>& v) {
        return Vec2{trunc32(sx * v[0]), trunc32(sy * v[1]) - h};
    };
    eachEntry(d, "ba", 2, [&](const Json& entry, const std::vector<float>& v) {
        // eachEntry has checked only the two coordinates, so the title, item type and seconds that
        // follow are checked here. All three are needed, or the marker is not created.
        const std::string* title = entry.size() > 2 && entry[2].is_string()
                                       ? entry[2].get_ptr<const std::string*>()
                                       : nullptr;
        const std::string* type = entry.size() > 3 && entry[3].is_string()
                                      ? entry[3].get_ptr<const std::string*>()
                                      : nullptr;
        const std::optional<float> seconds =
            entry.size() > 4 ? finiteNumber(entry[4]) : std::nullopt;
        if (!title || !type || !seconds) {
            log::warningWith([&] { return "[map] a bad \"ba\" entry: " + previewJson(entry, 60); });
            return;
        }
        GameObject* m = marker("mapGen", point(v));
        if (!m) return;
        childText(m, {1}, "> " + *title + " <");
        game::showItemOnly(controller(), m->child(2), game::ItemRecord::only(*type, -1));
        if (GameObject* t = m->child(3))
            if (auto* timer = t->get<game::timeToText>())
                timer->setSecondsLeft(truncToInt32(*seconds), true, false, false, "");
    });

    for (const auto& [key, templateName] :
         {std::pair{"c", "MapObjectClan"}, std::pair{"pa", "MapObjectParty"},
          std::pair{"e", "MapObjectEnemy"}, std::pair{"bo", "MapObjectClanBot"},
          std::pair{"boss", "MapObjectBoss"}}) {
        // A string_view makes the comparisons below compare text; comparing the raw pointers would
        // compare addresses.
        const std::string_view k = key;
        const char* name = templateName;
        eachEntry(d, k, 2, [&](const Json& entry, const std::vector<float>& v) {
            GameObject* m = marker(name, point(v));
            // A party entry without a text in third place is still drawn, with an empty caption.
            if (k == "pa") {
                const std::string* who = entry.size() > 2 && entry[2].is_string()
                                             ? entry[2].get_ptr<const std::string*>()
                                             : nullptr;
                childText(m, {0}, who ? *who : "");
            }
            if (k == "boss") childText(m, {0}, en ? "Boss" : "Босс");
        });
    }
    // The third number is shown as a whole percentage, so 87.6 reads "87%".
    for (const auto& [key, templateName] :
         {std::pair{"s", "MapObjectStorage"}, std::pair{"fp", "MapObjectFp"}}) {
        const char* name = templateName;
        eachEntry(d, key, 3, [&](const Json&, const std::vector<float>& v) {
            childText(marker(name, point(v)), {0}, whole(v[2]) + "%");
        });
    }
    eachEntry(d, "f", 2,
              [&](const Json&, const std::vector<float>& v) { marker("MapObjectFlag", point(v)); });

    // These entries are objects with named fields, not lists of numbers, so eachEntry does not fit
    // and each bad one is logged.
    if (auto it = d.find("b"); it != d.end() && it->is_array()) {
        for (const Json& b : *it) {
            std::optional<float> x = b.is_object() ? field(b, "x") : std::nullopt;
            std::optional<float> y = b.is_object() ? field(b, "y") : std::nullopt;
            if (!x || !y) {
                log::warningWith([&] { return "[map] a bad \"b\" entry: " + previewJson(b, 60); });
                continue;
            }
            GameObject* m = marker("MapObjectBuiling", {sx * *x, sy * *y - h});
            const Json* names = b.contains("name") ? &b["name"] : nullptr;
            childText(m, {1}, byLang(names, en));
            // Only the exact value 1 reveals the mark, which the template leaves hidden.
            if (auto wish = field(b, "wish"); wish && *wish == 1 && m)
                if (GameObject* mark = m->child(3)) mark->setActive(true);
        }
    }
    // There is at most one bed, and one that is absent or lacks a coordinate is skipped without a
    // log line.
    if (auto it = d.find("bed"); it != d.end() && it->is_object()) {
        std::optional<float> x = field(*it, "x"), y = field(*it, "y");
        if (x && y) marker("MapObjectBed", {sx * *x, sy * *y - h});
    }

    // Without a player marker the container stays where it was. The Y shown below is truncated
    // both before and after the division: 100.9 becomes 100, then 66.
    if (player) center(*player);
    setText(MapCoordsText,
            "X: " + whole(*px) + " Y: " + std::to_string(truncToInt32(trunc32(*py) / 1.5f)));
}

void MapWindow::center(const GameObject& player) {
    GameObject* container = MapContainer.get();
    if (!container) return;
    // The container's pivot is the picture's top-left corner and sits at the view's centre, so
    // moving it by the player's scaled point brings the player there.
    const Vec2 local = localPointOf(player);
    // The position is in the view's units, which the zoom does not scale, so the point is
    // multiplied by it: {250, -200} at zoom 0.5 moves the container to {-125, 100}.
    container->rect().anchoredPosition = {-local.x * mapScale, -local.y * mapScale};
}

}  // namespace rot::activities
