/*
 * Shows the player's buildings in prebuilt rows and turns taps on them into requests. A
 * "buildsList" message opens the page, refills buildElemList and shows a row per accepted entry,
 * so row k and entry k are the same building. The Bindings hook moves the rows onto the tabbed
 * panel's page and wires their buttons by child position. Destroying takes a detour through a
 * confirm window, which carries the row's index as text and brings it back to buildElemTask().
 */
#include "activities/build/builds_list.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::activities {

using game::Language;
using game::show;
using ui::Anchor;
using ui::at;

namespace {

constexpr game::Caption kCaptions[] = {
    {"editBaseInterfaceObjectsListTitle", "Choose the object:", "Выберите объект:"},
};

constexpr float kRowHeight = 200, kSlotSide = 170;
constexpr Color kRow = Color::rgba8(40, 46, 56, 255);

// Walks down by child index and gives null as soon as a step is missing. From a row, {2, 1, 1}
// leads to the buttons, then the move button, then its caption.
GameObject* childAt(const ObjectHandle& o, std::initializer_list<long long> path) {
    GameObject* g = o.get();
    for (long long i : path) g = g ? g->child(i) : nullptr;
    return g;
}

// A row button: child 0 its picture, child 1 its caption.
GameObject& rowButton(GameObject& parent, std::string name, const char* glyph, float x,
                      Color color) {
    GameObject& b =
        ui::imageButton(parent, std::move(name), "", at(Anchor::Left, {x, 0}, {300, 110}), color)
            .gameObject();
    ui::label(b, "Icon", glyph, 40, ui::Align::Center, at(Anchor::Left, {10, 0}, {60, 100}));
    ui::label(b, "Text", "", 30, ui::Align::Center, at(Anchor::Right, {-10, 0}, {220, 100}));
    return b;
}

}  // namespace

std::span<const game::Caption> BuildsList::captions() const {
    return kCaptions;
}

void BuildsList::buildViews(GameObject& panels) {
    using game::palette::kGold;
    using game::palette::kRefuse;
    Engine& e = controller().engine();
    GameObject& holder = ui::panel(panels, "buildElemsHolder", ui::fill());
    ui::label(holder, "editBaseInterfaceObjectsListTitle", "", 40, ui::Align::Center,
              at(Anchor::Top, {0, -30}, {1200, 60}));
    for (size_t k = 0; k < kRows; ++k) {
        // Rows are 230 apart, the height of 200 and a gap of 30, so their tops lie at -130, -360
        // and -590.
        const float y = -130.0f - (kRowHeight + 30) * static_cast<float>(k);
        const std::string n = std::to_string(k);
        GameObject& row =
            ui::panel(holder, "buildElem" + n, at(Anchor::Top, {0, y}, {1400, kRowHeight}), kRow);
        ui::label(row, "buildElemNumber", std::to_string(k + 1), 40, ui::Align::Center,
                  at(Anchor::Left, {20, 0}, {60, 100}));
        GameObject& cell =
            ui::panel(row, "buildElemSlot", at(Anchor::Left, {100, 0}, {kSlotSide, kSlotSide}));
        // Without the slot template an empty panel takes its place, so the path {1, 0} that
        // fillRow() follows still leads to an object.
        if (e.hasTemplate(game::kItemSlotTemplate))
            game::makeItemSlot(cell, "item_slot", ui::fill());
        else
            ui::panel(cell, "item_slot", ui::fill());
        // Has to be added after the number and the slot, because run() and fillRow() reach it as
        // the row's child 2. The order of the three buttons inside it matters in the same way.
        GameObject& buttons =
            ui::panel(row, "buildElemButtons", at(Anchor::Right, {-20, 0}, {1040, 120}));
        GameObject& info = ui::imageButton(buttons, "buildElemInfo" + n, "",
                                           at(Anchor::Left, {0, 0}, {110, 110}), kGold)
                               .gameObject();
        ui::label(info, "Icon", "?", 48, ui::Align::Center);
        rowButton(buttons, "buildElemMove" + n, "↔", 200, kGold);
        rowButton(buttons, "buildElemDestroy" + n, "✕", 620, kRefuse);
        // A row stays hidden until fillRow() gives it a building.
        row.setActive(false);
        buildElems[k] = row.handle();
    }
    holder.setActive(false);
    holder_ = holder.handle();
}

void BuildsList::bindEvents(game::EventBinder& b) {
    b.bind("buildsList", [this](const Json* d) { buildsListJson(d); });
    b.confirm("buildDestroy", [this](const game::ConfirmAction& a) {
        // The id is the row index that askDestroy() wrote as text; an answer without a usable
        // number is dropped.
        if (const std::optional<int> ind = a.id()) buildElemTask(*ind, "destroy");
    });
}

void BuildsList::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    buildTabMenu = c.dialogs().objects().buildTabMenu;
    // The page is reached through the dialogs' objects, so the rows are built on a holder of their
    // own and moved here at the Bindings hook.
    game::moveInto(holder_, buildTabMenu);
    for (size_t k = 0; k < kRows; ++k) {
        const int ind = static_cast<int>(k);
        auto button = [&](long long i) {
            // A missing button gives an empty handle, so one damaged row does not stop the wiring
            // of the others.
            GameObject* b = childAt(buildElems[k], {2, i});
            return b ? b->handle() : ObjectHandle{};
        };
        game::onClick(button(0), c.withClickSound([this, ind] { buildElemTask(ind, "info"); }));
        game::onClick(button(1), c.withClickSound([this, ind] { buildElemTask(ind, "move"); }));
        game::onClick(button(2), c.withClickSound([this, ind] { askDestroy(ind); }));
    }
}

void BuildsList::buildsListJson(const Json* d) {
    if (!d) return;
    // The page opens and the old rows go before the data is checked, so a malformed message leaves
    // an open page without rows, not a stale list.
    controller().dialogs().activateNewInterfacePage("buildEdit");
    for (const ObjectHandle& row : buildElems) show(row, false);
    buildElemList.clear();
    // find() is called only on an object. For other data end() just fills the variable, and the
    // test below turns the data away before comparing it.
    auto list = d->is_object() ? d->find("b") : d->end();
    if (!d->is_object() || list == d->end() || !list->is_array()) {
        log::warningWith(
            [&] { return "[build] \"buildsList\" without a list \"b\": " + previewJson(*d, 80); });
        return;
    }
    for (const Json& entry : *list) {
        const std::optional<std::string> type =
            entry.is_object() ? getString(entry, "type") : std::nullopt;
        if (!type) {
            log::warningWith([&] {
                return "[build] a building without a \"type\" skipped: " + previewJson(entry, 60);
            });
            // A skipped entry takes up no row: if the second of three has no type, the third goes
            // into row 1.
            continue;
        }
        // The window has three rows; buildings beyond them are not listed.
        if (buildElemList.size() == kRows) {
            log::warningWith([&] {
                return "[build] \"buildsList\" has more buildings than rows; the rest is not "
                       "shown: " +
                       previewJson(*list, 80);
            });
            break;
        }
        buildElemList.push_back({*type});
        // The entry just added is the last one, so its index is also its row.
        fillRow(buildElemList.size() - 1, *type);
    }
}

void BuildsList::fillRow(size_t k, const std::string& type) {
    show(buildElems[k], true);
    game::showItemOnly(controller(), childAt(buildElems[k], {1, 0}),
                       game::ItemRecord::only(type, -1));
    // The captions are written at every fill, so a changed language shows with the next list.
    const Language l = controller().currentLanguage();
    if (GameObject* move = childAt(buildElems[k], {2, 1, 1}))
        game::setText(move->handle(), game::byLanguage(l, "Move", "Перенести"));
    if (GameObject* destroy = childAt(buildElems[k], {2, 2, 1}))
        game::setText(destroy->handle(), game::byLanguage(l, "Destroy", "Удалить"));
}

void BuildsList::askDestroy(int ind) {
    const Language l = controller().currentLanguage();
    controller().dialogs().CreateConfirmWindow(
        game::byLanguage(l, "Destroy building?", "Уничтожить постройку?"),
        game::byLanguage(l,
                         "Are you sure that you want to destroy this object? If you destroy it, "
                         "it will disappear forever.",
                         "Вы уверены, что хотите разрушить объект? Если вы его разрушите, он "
                         "исчезнет навсегда."),
        std::to_string(ind), "buildDestroy");
}

void BuildsList::buildElemTask(int ind, std::string_view task) {
    game::TestSocketIO& c = controller();
    // The panel closes for every task, even when nothing is sent afterwards; "info" relies on this
    // and does no more.
    show(c.dialogs().objects().newInterfacePanel, false);
    // The index may come from a confirm window opened earlier, and the list can have become
    // shorter since, so it is checked against the present list.
    if (ind < 0 || static_cast<size_t>(ind) >= buildElemList.size() || !c.connection.isConnected)
        return;
    Json body = Json::object();
    body["obj"] = buildElemList[static_cast<size_t>(ind)].type;
    if (task == "move") c.emit("moveBuildMode", body);
    if (task == "destroy") c.emit("destroyBuild", body);
}

}  // namespace rot::activities
