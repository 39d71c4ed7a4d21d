/*
 * Loads one level, starts a game session that places it, and prints the resulting objects as one
 * line of JSON. runBoardCommand reads the board from the live BattleManager and hands each prop to
 * nodeJson, which calls itself for children and colliderJson for colliders. The session must stay
 * alive until the JSON is built, because the layers and objects are read through it. No frames are
 * run here, so the board is printed as the session start left it.
 */
#include "apps/BoardDump.h"

#include "apps/ArgParse.h"
#include "apps/ToolSession.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Sprite.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/LevelTable.h"
#include "game/progress/DataManager.h"
#include "scene/GameSession.h"

namespace {

// Keys keep the documented order, so a person can read the board top to bottom.
using json = nlohmann::ordered_json;

// Single-precision values printed with as many digits as they carry, not the double's noise.
double num(float v) {
  // Rounding to five decimals drops the digits a float shows once widened: 0.1f is about
  // 0.100000001 as a double, scales and rounds to 10000, and prints as 0.1.
  double r = std::round(static_cast<double>(v) * 1e5) / 1e5;
  // A tiny negative such as -0.000001 rounds to negative zero, which compares equal to 0 and is
  // replaced so that -0.0 is not printed.
  return r == 0 ? 0.0 : r;
}
json vec(ink::Vec2 v) { return json::array({num(v.x), num(v.y)}); }

json colliderJson(const ink::Collider& c) {
  json j;
  j["kind"] = c.kindName();
  if (auto* box = dynamic_cast<const ink::BoxCollider*>(&c)) j["size"] = vec(box->size());
  if (auto* cap = dynamic_cast<const ink::CapsuleCollider*>(&c)) j["size"] = vec(cap->size());
  if (auto* circle = dynamic_cast<const ink::CircleCollider*>(&c)) j["radius"] = num(circle->radius());
  if (auto* poly = dynamic_cast<const ink::PolygonCollider*>(&c)) {
    json paths = json::array();
    for (int i = 0; i < poly->pathCount(); ++i) {
      json pts = json::array();
      for (ink::Vec2 p : poly->path(i)) pts.push_back(vec(p));
      paths.push_back(pts);
    }
    // A single path is written as a flat list of points, but several paths (or none) as a list of
    // paths, so a reader has to check the nesting.
    j["points"] = paths.size() == 1 ? paths[0] : paths;
  }
  if (auto* edge = dynamic_cast<const ink::EdgeCollider*>(&c)) {
    json pts = json::array();
    for (ink::Vec2 p : edge->points()) pts.push_back(vec(p));
    j["points"] = pts;
  }
  j["offset"] = vec(c.offset());
  j["trigger"] = c.isTrigger();
  return j;
}

// Describes one object and, depth first, everything below it. isProp is true just for direct
// children of the board frame, which also get a type and a position. Keys such as tag, colliders
// and children are left out when they would say nothing.
json nodeJson(const ink::Object& o, const ink::CollisionLayers& layers, bool isProp) {
  json j;
  j["name"] = o.name();
  if (isProp) {
    int type = 0;
    // The text before the first underscore is the type, so "12_3" gives 12. Without an underscore
    // the whole name is tried, and a prefix that is not entirely a number adds no type key.
    std::string prefix = o.name().substr(0, o.name().find('_'));
    if (parseNumber(prefix, type)) j["type"] = type;
    j["position"] = vec(o.position().xy());
  }
  j["localPosition"] = vec(o.localPosition().xy());
  j["rotation"] = num(ink::wrapDegrees(o.localRotation()));
  j["localScale"] = vec({o.localScale().x, o.localScale().y});
  if (auto* rb = o.getComponent<ink::Rigidbody>()) {
    j["body"] = rb->bodyTypeName();
  } else if (o.getComponent<ink::Collider>() && !o.getComponentInParent<ink::Rigidbody>()) {
    // A collider without a body above it stands on a static body of its own.
    j["body"] = "static";
  }
  j["layer"] = layers.name(o.layer());
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  if (auto* s = o.getComponent<ink::SpriteRenderer>()) {
    j["sprite"] = {{"size", vec(s->size)}, {"sortingOrder", s->sortingOrder}};
  }
  if (auto* m = o.getComponent<ink::SpriteMask>()) {
    j["mask"] = {{"front", m->frontSortingOrder}, {"back", m->backSortingOrder}};
  }
  json colliders = json::array();
  for (auto* c : o.getComponents<ink::Collider>()) colliders.push_back(colliderJson(*c));
  if (!colliders.empty()) j["colliders"] = colliders;
  if (auto* joint = o.getComponent<ink::SpringJoint>()) {
    json jj;
    ink::Rigidbody* other = joint->connectedBody().get();
    jj["connectedBody"] = other ? json(other->object().name()) : json(nullptr);
    jj["connectedAnchor"] = vec(joint->connectedAnchor());
    jj["enabled"] = joint->enabled();
    j["joint"] = jj;
  }
  json children = json::array();
  for (ink::Object* c : o.children()) children.push_back(nodeJson(*c, layers, false));
  if (!children.empty()) j["children"] = children;
  return j;
}

}  // namespace

int runBoardCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<LevelArgs> cmd = readLevelArgs(args, kBoardSynopsis, err);
  if (!cmd) return 2;
  auto& [file, level, mode, usage] = *cmd;
  // Words 0 to 2 are the command, the file and the level, so options start at 3.
  for (size_t i = 3; i < args.size(); ++i) {
    if (!takeModeOption(args, i, mode)) {
      return err << "inkwall-level: bad option \"" << args[i] << "\" (--mode takes 0..4)\n" << usage, 2;
    }
  }

  std::optional<game::checkStandard> table = loadToolLevel(file, level, out);
  if (!table) return 1;
  auto session = startToolSession(*table, mode, level, 1, err);
  if (!session) return 1;
  game::BattleManager& battle = *game::GameCentre::instance->battle_M;

  const ink::CollisionLayers& layers = session->engine().physics().layers();
  json board;
  board["level"] = level;
  board["starLineNum"] = battle.starLineNum;
  board["isBone"] = battle.isBone;
  json masters = json::array();
  for (const auto& m : battle.masters) {
    // A handle that no longer yields an object is skipped, so the list can be shorter than
    // battle.masters.
    if (ink::Object* o = m.get()) masters.push_back({{"name", o->name()}, {"position", vec(o->position().xy())}});
  }
  board["masters"] = masters;
  json hives = json::array();
  for (const auto& h : battle.hivDatas) {
    hives.push_back({{"x", h.x}, {"y", h.y}, {"bigBee", h.bigBee}, {"smallBee", h.smallBee}});
  }
  board["hives"] = hives;
  json props = json::array();
  for (ink::Object* child : battle.checkFrame->children()) {
    // The test is on the first character alone: "0_4" is left out while "10_4" stays. Objects
    // already marked for destruction are not part of the board.
    if (child->name().starts_with("0") || child->destroyPending()) continue;
    props.push_back(nodeJson(*child, layers, true));
  }
  board["props"] = props;
  out << board.dump() << "\n";
  return 0;
}
