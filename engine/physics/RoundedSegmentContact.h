#pragma once
// Internal to the physics world: the contact between a rounded segment (a moving capsule) and a polygon.

class b2Contact;

namespace ink {

/// Makes Box2D collide edges with a radius against polygons with the routine below; plain edges keep
/// Box2D's own. Idempotent; called before a Box2D world is used.
void installRoundedSegmentContacts();

/// A moving capsule touching standing ground no deeper than a resting contact: the solver holds it there,
/// so the step's search for a time of impact with that ground would find nothing and may be skipped.
[[nodiscard]] bool skipsImpactSearch(const b2Contact& contact);

}  // namespace ink
