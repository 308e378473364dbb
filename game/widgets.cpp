/*
 * Reads and changes scene objects through handles, so that game logic need not check whether a
 * panel still exists. Each helper resolves its handle anew on every call and keeps no pointer.
 * Those that change a component go through need(), which logs a missing one, while the getters and
 * click() go through find(), which stays quiet and lets them return a neutral value. The tab
 * helpers share a fixed child order: tabButton builds it and buttonEnable paints by it.
 */
#include "game/widgets.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

namespace rot::game {

namespace {

// The component T on a live object, or nullptr; a live object without it is reported once.
template <class T>
T* need(const ObjectHandle& object, std::string_view helper, std::string_view component) {
    GameObject* o = object.get();
    if (!o) return nullptr;
    if (T* found = o->get<T>()) return found;
    // Once per object and component. Faults are few; entries of destroyed objects read empty and
    // are dropped as they are met.
    static std::vector<ObjectHandle> reported;
    std::erase_if(reported, [](const ObjectHandle& h) { return !h; });
    // The list exists once per T, not per helper. setAlpha and setColor both need a Graphic, so an
    // object logged by one of them is not logged again by the other.
    for (const ObjectHandle& seen : reported)
        if (seen == object) return nullptr;
    reported.push_back(object);
    log::warning("[ui] " + std::string(helper) + " on \"" + o->name() + "\", which has no " +
                 std::string(component));
    return nullptr;
}

// The quiet lookup: a dead object and a live one without the component both give nullptr, so
// callers cannot tell the two apart.
template <class T>
T* find(const ObjectHandle& object) {
    GameObject* o = object.get();
    return o ? o->get<T>() : nullptr;
}

}  // namespace

void show(const ObjectHandle& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

bool isShown(const ObjectHandle& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

void setText(const ObjectHandle& object, std::string text) {
    if (auto* label = need<ui::Label>(object, "setText", "label")) label->setText(std::move(text));
}

std::string textOf(const ObjectHandle& object) {
    if (auto* label = find<ui::Label>(object)) return label->text();
    return {};
}

void setAlpha(const ObjectHandle& object, float alpha) {
    if (auto* g = need<ui::Graphic>(object, "setAlpha", "graphic")) g->color.a = alpha;
}

float alphaOf(const ObjectHandle& object) {
    if (auto* g = find<ui::Graphic>(object)) return g->color.a;
    return 0;
}

void setColor(const ObjectHandle& object, Color color) {
    if (auto* g = need<ui::Graphic>(object, "setColor", "graphic")) g->color = color;
}

Color colorOf(const ObjectHandle& object) {
    if (auto* g = find<ui::Graphic>(object)) return g->color;
    return {};
}

void setInteractable(const ObjectHandle& object, bool interactable) {
    if (auto* b = need<ui::Selectable>(object, "setInteractable", "selectable"))
        b->setInteractable(interactable);
}

bool isInteractable(const ObjectHandle& object) {
    if (auto* b = find<ui::Selectable>(object)) return b->interactable();
    return false;
}

void onClick(const ObjectHandle& button, std::function<void()> listener) {
    if (auto* b = need<ui::Button>(button, "onClick", "button"))
        b->onClick.addListener(std::move(listener));
}

bool click(const ObjectHandle& button) {
    auto* b = find<ui::Button>(button);
    if (!b) return false;
    b->click();
    return true;
}

void buttonEnable(const ObjectHandle& button, bool active) {
    GameObject* o = button.get();
    if (!o) return;
    // The inactive colours equal those tabButton builds with, so a tab that was never painted
    // looks the same as one painted with false. A change of colour has to be made in both places.
    const Color image = active ? Color::rgba8(25, 92, 88) : Color::rgba8(148, 111, 24);
    const Color raw = active ? Color::rgba8(28, 69, 65) : Color::rgba8(110, 86, 30);
    const Color text = active ? Color::rgba8(123, 224, 220) : Color::rgba8(201, 158, 28);
    if (auto* img = o->get<ui::Image>()) img->color = image;
    if (GameObject* c0 = o->child(0))
        if (auto* r = c0->get<ui::RawImage>()) r->color = raw;
    if (GameObject* c1 = o->child(1))
        if (auto* l = c1->get<ui::Label>()) l->color = text;
    // `active` picks the colours, not the visibility: an inactive tab is shown too.
    o->setActive(true);
}

GameObject& tabButton(GameObject& parent, std::string name, std::string text,
                      const ui::Placement& placement) {
    GameObject& o =
        ui::imageButton(parent, std::move(name), "", placement, Color::rgba8(148, 111, 24))
            .gameObject();
    // The raw image must be added before the label, because buttonEnable finds them as child 0 and
    // child 1. Another child placed ahead of them would shift both, and their colours would no
    // longer change.
    ui::rawImage(o, "Background", "", ui::fill(4), Color::rgba8(110, 86, 30));
    ui::label(o, "Text", std::move(text), 28, ui::Align::Center).color = Color::rgba8(201, 158, 28);
    return o;
}

}  // namespace rot::game

namespace rot::game {

void moveInto(const ObjectHandle& content, const ObjectHandle& place) {
    GameObject* holder = content.get();
    GameObject* target = place.get();
    // Both ends are checked before anything changes, so a missing target leaves the content under
    // its old parent and its active flag untouched.
    if (!holder || !target) return;
    holder->setParent(target, false);
    holder->setActive(true);
}

}  // namespace rot::game
