// Facing groups: an object with eight children, one drawing per facing, in the child order
// 0 down, 1 down-left, 2 down-right, 3 left, 4 right, 5 up, 6 up-left, 7 up-right. The facing
// (0 down, 1 down-left, 2 left, 3 up-left, 4 up, 5 up-right, 6 right, 7 down-right) picks its
// child by vectorToChildIndex. Every operation ignores an absent object and missing children, so
// a part with fewer children shows fewer drawings.
#pragma once

namespace rot {
class GameObject;
}

namespace rot::world {

// 0->0, 1->1, 2->3, 3->6, 4->5, 5->7, 6->4, 7->2; any other facing -> 0.
int vectorToChildIndex(int vec);

// With at least eight children: children 0..7 off.
void disableAllForObject(GameObject* obj);
// With at least eight children: child `child` of each of children 0..7 off.
void disableAllForObjectChild(GameObject* obj, int child);
// With at least eight children: children 0..7 on or off.
void setActiveAll(GameObject* obj, bool active);
// The child of facing `vector` on, when it exists.
void enableSelectedObject(GameObject* obj, int vector);
// Child `childNum` on or off, when it exists.
void setActiveObjOne(GameObject* obj, int childNum, bool active);
// setActiveAll on child `childNum`, when it exists.
void setActiveObj(GameObject* obj, int childNum, bool active);
// setActiveAll on child `childNum2` of child `childNum`, when both exist.
void setActiveObj2(GameObject* obj, int childNum, int childNum2, bool active);
// Child `childNum` of `obj`, or null.
GameObject* childOf(GameObject* obj, int childNum);

}  // namespace rot::world
