/*
 * Turns drawings on and off in facing groups by child index. The lookup helper passes null on, so
 * the nested switches do nothing when a level is absent. Switches over a whole group need eight
 * children and otherwise change nothing, while single-child switches work on a group of any size.
 */
#include "world/avatar/part_groups.h"

#include "platform/core/game_object.h"

namespace rot::world {

namespace {
constexpr int kFacings = 8;
}

int vectorToChildIndex(int vec) {
    constexpr int kChild[kFacings] = {0, 1, 3, 6, 5, 7, 4, 2};
    return vec >= 0 && vec < kFacings ? kChild[vec] : 0;
}

GameObject* childOf(GameObject* obj, int childNum) {
    return obj ? obj->child(childNum) : nullptr;
}

void setActiveAll(GameObject* obj, bool active) {
    if (!obj || obj->childCount() < kFacings) return;
    for (int i = 0; i < kFacings; ++i) obj->child(i)->setActive(active);
}

void disableAllForObject(GameObject* obj) {
    setActiveAll(obj, false);
}

void disableAllForObjectChild(GameObject* obj, int child) {
    if (!obj || obj->childCount() < kFacings) return;
    // The count above covers only the facings; each facing's own child may be missing and is
    // skipped.
    for (int i = 0; i < kFacings; ++i)
        if (GameObject* c = obj->child(i)->child(child)) c->setActive(false);
}

void enableSelectedObject(GameObject* obj, int vector) {
    if (GameObject* c = childOf(obj, vectorToChildIndex(vector))) c->setActive(true);
}

void setActiveObjOne(GameObject* obj, int childNum, bool active) {
    if (GameObject* c = childOf(obj, childNum)) c->setActive(active);
}

void setActiveObj(GameObject* obj, int childNum, bool active) {
    setActiveAll(childOf(obj, childNum), active);
}

void setActiveObj2(GameObject* obj, int childNum, int childNum2, bool active) {
    setActiveAll(childOf(childOf(obj, childNum), childNum2), active);
}

}  // namespace rot::world
