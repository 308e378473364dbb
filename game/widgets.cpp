#include "game/widgets.h"

#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

namespace rot::game {

void show(const ObjectHandle& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

bool isShown(const ObjectHandle& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

void setText(const ObjectHandle& object, std::string text) {
    if (GameObject* o = object.get())
        if (auto* label = o->get<ui::Label>()) label->setText(std::move(text));
}

std::string textOf(const ObjectHandle& object) {
    if (GameObject* o = object.get())
        if (auto* label = o->get<ui::Label>()) return label->text();
    return {};
}

void setAlpha(const ObjectHandle& object, float alpha) {
    if (GameObject* o = object.get())
        if (auto* g = o->get<ui::Graphic>()) g->color.a = alpha;
}

float alphaOf(const ObjectHandle& object) {
    if (GameObject* o = object.get())
        if (auto* g = o->get<ui::Graphic>()) return g->color.a;
    return 0;
}

void setColor(const ObjectHandle& object, Color color) {
    if (GameObject* o = object.get())
        if (auto* g = o->get<ui::Graphic>()) g->color = color;
}

Color colorOf(const ObjectHandle& object) {
    if (GameObject* o = object.get())
        if (auto* g = o->get<ui::Graphic>()) return g->color;
    return {};
}

void setInteractable(const ObjectHandle& object, bool interactable) {
    if (GameObject* o = object.get())
        if (auto* b = o->get<ui::Selectable>()) b->setInteractable(interactable);
}

bool isInteractable(const ObjectHandle& object) {
    if (GameObject* o = object.get())
        if (auto* b = o->get<ui::Selectable>()) return b->interactable();
    return false;
}

void onClick(const ObjectHandle& button, std::function<void()> listener) {
    if (GameObject* o = button.get())
        if (auto* b = o->get<ui::Button>()) b->onClick.addListener(std::move(listener));
}

bool click(const ObjectHandle& button) {
    if (GameObject* o = button.get())
        if (auto* b = o->get<ui::Button>()) {
            b->click();
            return true;
        }
    return false;
}

void buttonEnable(const ObjectHandle& button, bool active) {
    GameObject* o = button.get();
    if (!o) return;
    const Color image = active ? Color::rgba8(25, 92, 88) : Color::rgba8(148, 111, 24);
    const Color raw = active ? Color::rgba8(28, 69, 65) : Color::rgba8(110, 86, 30);
    const Color text = active ? Color::rgba8(123, 224, 220) : Color::rgba8(201, 158, 28);
    if (auto* img = o->get<ui::Image>()) img->color = image;
    if (GameObject* c0 = o->child(0))
        if (auto* r = c0->get<ui::RawImage>()) r->color = raw;
    if (GameObject* c1 = o->child(1))
        if (auto* l = c1->get<ui::Label>()) l->color = text;
    o->setActive(true);
}

}  // namespace rot::game
