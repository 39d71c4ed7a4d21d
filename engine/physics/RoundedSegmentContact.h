#pragma once
// Internal to the physics world: the contact between a rounded segment (a moving capsule) and a polygon.

namespace ink {

/// Makes Box2D collide edges with a radius against polygons with the routine below; plain edges keep
/// Box2D's own. Idempotent; called before a Box2D world is used.
void installRoundedSegmentContacts();

}  // namespace ink
