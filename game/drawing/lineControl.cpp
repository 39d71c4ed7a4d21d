/*
 * Turns pointer input into a drawn line and starts the battle when the stroke is released. While
 * the battle allows drawing, update() runs startDraw, endDraw and DrawIng in that order, and they
 * share mouseDown, currenLine and the wall state. DrawIng feeds world points to the line, or,
 * after a wall was touched, waits until a straight bridge from TouchOverPos to the pointer is
 * free. An accepted stroke clears canDrow, which stops update() from doing more until it is set
 * again.
 */
#include "game/core/Names.h"
#include "game/drawing/lineControl.h"

#include <cmath>

#include "engine/app/Input.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/drawing/line.h"
#include "game/progress/DataManager.h"
#include "game/services/soundManager.h"
#include "game/ui/gameUI.h"

namespace game {
namespace {

// The tag is read from the body's object when there is one, so a collider on an untagged child
// still counts as wall if its body's object is tagged.
bool isWall(const ink::Collider& c) {
  const ink::Rigidbody* rb = c.attachedRigidbody();
  return (rb ? rb->object() : c.object()).tag() == tag::kWall;
}

}  // namespace

void lineControl::start() {
  // The scene builder wires the root already; a controller built elsewhere still registers on its first frame.
  if (GameCentre* root = centre()) root->LineControl = this;
  lineSource = object().addComponent<ink::AudioSource>();
  if (soundManager* sounds = soundManager::Instance()) lineSource->setClip(sounds->line_Sound);
  lineSource->setLoop(true);
  if (!xuLine && lineFrame) xuLine = lineFrame->findChild("xuLine");
}

bool lineControl::IsTouchGameObject() { return ink::isPointerOverUi(world(), world().input().pointerPosition()); }

void lineControl::update(float dt) {
  (void)dt;
  BattleManager* battle = game::battle();
  if (!battle || !battle->canDrow || !battle->gameIng) return;
  const ink::Input& input = world().input();
  if (input.pointerDown() && !IsTouchGameObject()) startDraw();
  // Release is handled before DrawIng, which then finds mouseDown false and adds no point after
  // the stroke has ended.
  if (input.pointerUp()) endDraw();
  if (input.pointerHeld()) DrawIng();
}

ink::Vec2 lineControl::pointerWorld() const {
  ink::Vec2 screen = world().input().pointerPosition();
  GameCentre* root = centre();
  ink::Object* cam = root ? root->mainCamera : nullptr;
  auto* camera = cam ? cam->getComponent<ink::Camera>() : nullptr;
  // Without a camera the raw screen position is returned, unconverted.
  if (!camera) return screen;
  return camera->screenToWorld(screen, ink::uiSystemOf(world()).screenSize());
}

void lineControl::hideXuLine() {
  if (xuLine) xuLine->setActive(false);
}

void lineControl::startDraw() {
  mouseDown = true;
  ink::Object* obj = world().instantiate(linePre, lineFrame);
  // Points are world coordinates used as local offsets, so the line sits at the world origin.
  obj->setPosition({0, 0, 0});
  obj->setRotation(0);
  currenLine = obj->getComponent<line>();
  if (line* l = currenLine.get()) {
    l->usePhysics(false);
    l->setLineWidth(lineWidth);
  }
  playLineSound();
  if (gameUI* ui = hud()) ui->hideGuideFrame();
}

void lineControl::DrawIng() {
  // The reference is read anew each frame and gives null once the line has been destroyed, which
  // ends the drawing quietly.
  line* l = currenLine.get();
  if (!mouseDown || !l) return;
  ink::PhysicsWorld& physics = world().physics();
  ink::Vec2 p = pointerWorld();
  // Any wall under the pointer pauses the stroke, whatever else (the line's own tip) overlaps it.
  bool onWall = false;
  for (const ink::Ref<ink::Collider>& c : physics.overlapCircle(p, 0.3f * lineWidth)) {
    if (c && isWall(*c)) onWall = true;
  }
  if (onWall && !TouchWall) {
    TouchWall = true;
    if (xuLine) xuLine->setPosition({p.x, p.y, -1});
    return;
  }
  if (TouchWall && l->pointsCount >= 2) {
    ink::Vec2 d = p - TouchOverPos;
    float len = ink::distance(TouchOverPos, p);
    ink::Vec2 dir = d.normalized();
    if (xuLine) {
      xuLine->setActive(true);
      xuLine->setRotation(std::atan2(d.y, d.x) * ink::kRadToDeg);
      if (auto* dashes = xuLine->getComponent<ink::LineRenderer>()) dashes->positions = {{0, 0}, {len, 0}};
    }
    int lineLayer = physics.layers().index(layer::kLine);
    // The stroke's own layer is masked out of the ray. If the layer is not defined, all layers are
    // tested.
    uint32_t mask = lineLayer >= 0 ? ~(1u << lineLayer) : ~0u;
    // Every hit is checked: a prop in front must not hide a wall behind it.
    bool wallOnBridge = false;
    if (len > 0) {
      for (const ink::RaycastHit& hit : physics.raycastAll(TouchOverPos + dir * 0.1f, d, len, mask)) {
        if (ink::Collider* hc = hit.collider.get(); hc && isWall(*hc)) wallOnBridge = true;
      }
    }
    // TouchWall stays set here, so the preview remains and the bridge is tried again next frame.
    if (onWall || wallOnBridge) return;
    hideXuLine();
    if (len > lineWidth) {
      // Bridge points are lineWidth apart, wider than the 0.8 spacing addPoint demands. A gap of
      // 0.7 at width 0.2 gives n = 3, with points at 0, 0.2 and 0.4; the pointer's own position
      // follows in a later frame.
      int n = static_cast<int>(len / lineWidth);
      for (int i = 0; i < n; ++i) l->addPoint(TouchOverPos + dir * (lineWidth * float(i)));
    }
    TouchWall = false;
  } else if (!onWall) {
    TouchOverPos = p;
    hideXuLine();
    l->addPoint(p);
  }
}

void lineControl::endDraw() {
  mouseDown = false;
  hideXuLine();
  if (line* l = currenLine.get()) {
    // A single point has no segment, so a mere tap is thrown away and the player can draw again.
    if (l->pointsCount > 1) {
      l->usePhysics(true);
      // Dropping the reference leaves the falling line in the world, out of reach of later drawing
      // calls.
      currenLine.reset();
      if (BattleManager* battle = game::battle()) {
        battle->startBattle();
        battle->canDrow = false;
      }
    } else {
      l->object().destroy();
      currenLine.reset();
    }
  }
  TouchWall = false;
  if (lineSource) lineSource->stop();
}

void lineControl::playLineSound() {
  if (DataManager::isVoice && lineSource) lineSource->play();
}

}  // namespace game
