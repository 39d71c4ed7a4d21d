// The level map builder: turns one level of the current mode's table into props on the board.
#include <cmath>

#include "engine/app/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Sprite.h"
#include "game/actors/bubbleGun_27.h"
#include "game/actors/fist_26.h"
#include "game/actors/propPre.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/LevelTable.h"
#include "game/core/Names.h"
#include "game/core/Reach.h"
#include "game/progress/DataManager.h"
#include "game/ui/gameUI.h"

namespace game {
namespace {

using ink::Vec2;
using ink::Vec3;

// A number followed by other text still gives the number, so "12a" is 12. Empty, non-numeric or
// out-of-range text makes std::stoi throw, and the result is 0.
int toInt(const std::string& s) {
  try {
    return std::stoi(s);
  } catch (...) {
    return 0;
  }
}

ink::SpriteRenderer* spriteOf(ink::Object* o) { return o ? o->getComponent<ink::SpriteRenderer>() : nullptr; }

// A null object or one without a sprite is ignored, which lets callers pass optional children
// unchecked.
void setSpriteSize(ink::Object* o, Vec2 size) {
  if (auto* s = spriteOf(o)) s->size = size;
}

// Truncation toward zero, as the balloon's column and row tests need.
int trunc(float v) { return static_cast<int>(v); }

}  // namespace

// Scans the mode's table for rows whose level number equals theCheck and hands their cell pieces
// to setProp. It adds to the board and removes nothing already there, so calling it twice places
// the props twice.
void BattleManager::setMap() {
  GameCentre* root = centre();
  const int mode = DataManager::levelType;
  if (!root || mode < 0 || mode >= static_cast<int>(root->allCheckData.size())) {
    ink::Log::error("BOARD", "setMap: no level table for mode " + std::to_string(mode));
    return;
  }
  const std::vector<checkT>& rows = root->allCheckData[static_cast<size_t>(mode)];
  int t1 = 0, t2 = 0;
  for (const checkT& row : rows) {
    if (row.check.empty()) continue;
    int c = toInt(row.check);
    if (c != theCheck) {
      // The scan relies on rows sorted by ascending level number. With theCheck 5, rows 4, 5, 5, 6
      // are skipped, placed, placed and stopped at; a 5 after the 6 would not be reached.
      if (c > theCheck) break;
      continue;
    }
    // The table counts board rows from 1, while setProp takes rows and columns from 0.
    int y = toInt(row.y) - 1;
    for (int j = 0; j < 8; ++j) {
      for (const std::string& piece : splitCell(row.cell(j + 1))) setProp(j, y, piece);
    }
    // While t1 is 0 the thresholds count as not found, so a row whose s1 reads as 0 leaves a later
    // row of the level free to supply both.
    if (t1 == 0 && !row.s1.empty()) {
      t1 = toInt(row.s1);
      t2 = toInt(row.s2);
    }
  }
  // The third entry is the sum of the two: 300 and 500 in the table give {300, 500, 800}. It is
  // stored before the HUD is told to set its star frame.
  starLineNum = {t1, t2, t1 + t2};
  if (gameUI* ui = hud()) ui->setStarLineFrame();
}

// Instantiates the template for one cell code under checkFrame, marks and positions it, then
// adjusts size, direction or joints by type. A code that fails to parse or has no template is
// logged and dropped, and the rest of the level goes on.
void BattleManager::setProp(int x, int y, const std::string& propStr) {
  std::string error;
  std::optional<PropCode> code = parsePropCode(propStr, &error);
  if (!code) {
    ink::Log::error("BOARD", "setProp: cell code \"" + propStr + "\" at column " + std::to_string(x + 1) +
                                         ", row " + std::to_string(y + 1) + " skipped: " + error);
    return;
  }
  const int type = code->type;
  // Type n uses slot n - 1, so type 1 takes PropPres[0]. An empty slot is refused in the same way
  // as a number outside the table.
  if (type < 1 || type > static_cast<int>(PropPres.size()) || PropPres[static_cast<size_t>(type - 1)].empty()) {
    ink::Log::error("BOARD", "setProp: no template for prop type " + std::to_string(type));
    return;
  }
  ink::Object* prop = world().instantiate(PropPres[static_cast<size_t>(type - 1)], checkFrame);
  auto* marker = prop->addComponent<propPre>();
  // Column 0 maps to x = -4 and row 0 to y = -5, plus the code's own offset. Column 2, row 3 with
  // dx 0.5 and dy 0 lands at (-1.5, -2).
  prop->setPosition({code->dx + static_cast<float>(x) - 4.0f, code->dy + static_cast<float>(y) - 5.0f, 0});
  marker->initProp(propStr);
  const float w = static_cast<float>(code->w);
  const float h = static_cast<float>(code->h);
  const std::vector<std::string>& parts = code->parts;
  // Missing parts read as empty text, so direction tests fall to their default. The empty string
  // is static because the lambda returns a reference that must outlive the call.
  auto part = [&](size_t i) -> const std::string& {
    static const std::string kEmpty;
    return i < parts.size() ? parts[i] : kEmpty;
  };
  ink::Object* child0 = prop->childCount() > 0 ? prop->child(0) : nullptr;

  switch (type) {
    case prop::kDog:
      masters.emplace_back(prop);
      break;
    case prop::kHive: {
      // The hive is mirrored from x = 5 on, which is table column 6.
      if (child0) child0->setLocalScale(x > 4 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
      hivData hive;
      hive.setValue(x, y, code->hasBees ? code->big : 0, code->hasBees ? code->small : 10, prop);
      hivDatas.push_back(hive);
      break;
    }
    case prop::kSlope:
    case prop::kIceSlope:
    case prop::kWallSlope:
    case prop::kWedge:
      placeTriangle(*prop, x, y, type, parts, w, h);
      break;
    case prop::kSpikes: {
      Vec2 pos{0, 0};
      float angle = 0;
      // Without a known direction letter the child goes to the cell's origin, unrotated.
      const std::string& d = part(2);
      if (d == "L") {
        pos = {-0.04f, 0.5f};
        angle = -90;
      } else if (d == "R") {
        pos = {0.04f, 0.5f};
        angle = 90;
      } else if (d == "D") {
        pos = {0.5f, -0.04f};
      } else if (d == "U") {
        pos = {0.5f, 1.04f};
        angle = 180;
      }
      if (child0) {
        child0->setLocalPosition({pos, 0});
        child0->setLocalRotation(angle);
      }
      break;
    }
    case prop::kBar:
      // A width of 0 keeps the template's own size.
      if (w != 0 && child0) {
        setSpriteSize(child0, {w, 0.3f});
        if (auto* box = child0->getComponent<ink::BoxCollider>()) box->setSize({w, 0.3f});
      }
      break;
    case prop::kBalloon:
      anchorBalloon(*prop);
      break;
    case prop::kBone:
      isBone = true;
      break;
    case prop::kBall:
    case prop::kWheel:
      setSpriteSize(prop, {w, w});
      if (auto* circle = prop->getComponent<ink::CircleCollider>()) {
        // The circle is centred half a width from the prop's origin on both axes: w = 2 gives
        // radius 1 at (1, 1).
        circle->setRadius(w * 0.5f);
        circle->setOffset({w * 0.5f, w * 0.5f});
      }
      if (type == prop::kWheel && child0) {
        child0->setLocalScale({0.6f * w, 0.6f * w, 0.6f * w});
        child0->setLocalPosition({0.48f * w, 0, 0});
      }
      break;
    case prop::kPlank:
      setSpriteSize(prop, {w, 0.4f});
      if (auto* box = prop->getComponent<ink::BoxCollider>()) {
        box->setSize({w, 0.4f});
        box->setOffset({w * 0.5f, -0.2f});
      }
      // Any direction other than "L", including a missing one, turns the plank by 90 degrees.
      prop->setLocalRotation(part(2) == "L" ? 0.0f : 90.0f);
      break;
    case prop::kCorner: {
      ink::Object* child1 = prop->childCount() > 1 ? prop->child(1) : nullptr;
      setSpriteSize(child0, {w, 0.4f});
      setSpriteSize(child1, {h, 0.4f});
      // The first box must be the horizontal arm and the second the vertical one, since they are
      // told apart by index alone.
      std::vector<ink::BoxCollider*> boxes = prop->getComponents<ink::BoxCollider>();
      const bool isL = part(2) == "L";
      const bool isU = part(3) == "U";
      if (!boxes.empty()) {
        boxes[0]->setSize({w, 0.4f});
        boxes[0]->setOffset({w * 0.5f, 0.2f});
      }
      if (boxes.size() > 1) {
        boxes[1]->setSize({0.4f, h});
        // With w = 3 and h = 2, "L" and "U" centre the upright at (0.2, 1); otherwise it is at
        // (2.8, -1).
        boxes[1]->setOffset({isL ? 0.2f : w - 0.2f, (isU ? 0.5f : -0.5f) * h});
      }
      if (child1) child1->setLocalPosition({isL ? 0.4f : w, isU ? 0.0f : -h, 0});
      break;
    }
    case prop::kPlatform:
    case prop::kCrate:
      setSpriteSize(prop, {w, h});
      if (auto* box = prop->getComponent<ink::BoxCollider>()) {
        box->setSize({w, h});
        box->setOffset({w * 0.5f, h * 0.5f});
      }
      break;
    case prop::kFist:
      if (auto* fist = prop->getComponent<fist_26>()) fist->initDiretion(part(2));
      break;
    case prop::kBubbleGun:
      if (auto* gun = prop->getComponent<bubbleGun_27>()) gun->initDiretion(part(2));
      break;
    default:
      break;
  }
}

// Shapes the triangular props. The triangle is built with its right angle at the child's origin,
// then mirrored by direction; kSlope also gets its masked hypotenuse picture aligned.
void BattleManager::placeTriangle(ink::Object& prop, int x, int y, int type, const std::vector<std::string>& parts,
                                  float w, float h) {
  const float diag = std::sqrt(w * w + h * h);
  if (type == prop::kSlope) {
    ink::Object* slope = prop.find("pic/mask/xie");
    ink::Object* mask = prop.find("pic/mask");
    // The diag test keeps a zero-sized slope from dividing by zero.
    if (slope && diag > 0) {
      slope->setLocalScale({1, w / diag, 0});
      slope->setLocalPosition({w * 0.5f, h * 0.5f, 0});
      // The vector (h, w) is perpendicular to the edge from (w, 0) to (0, h). For w = 3 and h = 4,
      // diag is 5, the y scale 0.6 and the up vector (0.8, 0.6).
      slope->setUp(Vec2{h, w}.normalized());
    }
    // Each cell gets its own sorting band so neighbouring slopes' masks do not cut each other.
    const int order = x + 8 * y;
    // As x stays below 8, the orders do not repeat: the last cell of row 0 has 7 and the first of
    // row 1 has 8.
    if (auto* m = mask ? mask->getComponent<ink::SpriteMask>() : nullptr) {
      m->frontSortingOrder = order;
      m->backSortingOrder = order - 1;
    }
    if (auto* s = spriteOf(slope)) s->sortingOrder = order;
  }
  ink::Object* child0 = prop.childCount() > 0 ? prop.child(0) : nullptr;
  if (!child0) return;
  if (w != 0) {
    setSpriteSize(child0, {w, h});
    if (auto* poly = child0->getComponent<ink::PolygonCollider>()) poly->setPath(0, {{0, 0}, {w, 0}, {0, h}});
  }
  // When w is 0 the child kept its template size, so the shift below must come from the sprite and
  // not from w and h.
  Vec2 spriteSize = spriteOf(child0) ? spriteOf(child0)->size : Vec2{w, h};
  const bool left = parts.size() > 2 && parts[2] == "L";
  const bool down = parts.size() > 3 && parts[3] == "D";
  child0->setLocalScale({left ? 1.0f : -1.0f, down ? 1.0f : -1.0f, 1});
  // A scale of -1 flips the triangle to the negative side of its origin. Moving it by its full
  // size brings it back over the same area.
  child0->setLocalPosition({left ? 0.0f : spriteSize.x, down ? 0.0f : spriteSize.y, 0});
}

// Ties the balloon's tail to a body that is already on the board, so its target must be placed
// before it. With no match the joint stays as the template has it.
void BattleManager::anchorBalloon(ink::Object& prop) {
  ink::Object* tail = prop.find("qiqiu/tail");
  auto* joint = tail ? tail->getComponent<ink::SpringJoint>() : nullptr;
  if (!joint) {
    ink::Log::error("BOARD", "balloon \"" + prop.name() + "\" has no spring joint on qiqiu/tail");
    return;
  }
  const ink::Vec3 at = prop.position();
  const int bx = trunc(at.x);
  const int by = trunc(at.y);
  for (const auto& target : masters) {
    ink::Object* t = target.get();
    // The first living entry in the balloon's column is taken. Entries whose object is gone give
    // null and are passed over.
    if (!t || trunc(t->position().x) != bx) continue;
    joint->setConnectedBody(t->getComponent<ink::Rigidbody>());
    joint->setConnectedAnchor({0.46f, 1.06f});
    break;
  }
  // A plank in the row below wins over a bee target; the last matching plank wins.
  for (ink::Object* child : checkFrame->children()) {
    // A plank marked for destruction can still be listed as a child, and the joint must not be
    // tied to it.
    if (propType(*child) != prop::kPlank || child->destroyPending()) continue;
    ink::Vec3 p = child->position();
    if (trunc(p.y) + 1 != by) continue;
    joint->setConnectedBody(child->getComponent<ink::Rigidbody>());
    // The anchor is counted in cells from the plank's origin: a balloon in column 1 over a plank
    // starting at -1 gets x = 2.46.
    joint->setConnectedAnchor({static_cast<float>(bx - trunc(p.x)) + 0.46f, 0});
  }
}

}  // namespace game
