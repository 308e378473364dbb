// Moving a static body without taking its fixture out of Box2D's tree at every step.
//
// Box2D keeps a fixture's tree box only while it holds the shape's box and stands within half a
// unit of it; SetTransform passes no motion, so a body moved 0.1 a step is removed from the tree,
// put back and paired again every step or two. moveLeadingBox() moves such a body so that its tree
// box leads the motion by several steps and stays put until the shape leaves it.
//
// It only changes what the tree's box is: Box2D still checks at every move that the tree box holds
// the true shape's box, and the shape is the true one again before the call returns, so ray casts,
// point tests and contacts see the true shape. Bodies that are turned, circles and shapes of more
// than one child take Box2D's own path.
#pragma once

#include <box2d/box2d.h>

namespace rot {

// Moves body to (position, angle in radians); motion is how far it moved since its last move
// (the direction the tree box leads in).
void moveLeadingBox(b2World& world, b2Body& body, b2Vec2 position, float angle, b2Vec2 motion);

// The box the tree holds for the fixture's only child; nullptr when it has none in the tree (a
// disabled body) or more than one.
const b2AABB* treeBoxOf(const b2World& world, const b2Fixture& fixture);

}  // namespace rot
