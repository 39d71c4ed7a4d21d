/*
 * Drives one bee through a small state machine: start pushes it out, update steers it each frame,
 * contacts bounce or kill it, and onDestroy ends its sequences. Velocity is steered by update only
 * in Fly and Move; in the other states the body coasts on the last push. Timed callbacks bring the
 * bee back to Fly, and each checks for Died first so that death is final. start has to run first,
 * because it fetches the body and the name that the other methods use.
 */
#include "game/actors/bee.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Tween.h"
#include "game/core/Names.h"
#include "game/services/soundManager.h"

namespace game {
namespace {

using ink::Vec2;
using ink::Vec3;

}  // namespace

bee::~bee() = default;

ink::Sequence& bee::ownSequence(const std::string& suffix) {
  ink::Sequence& seq = world().tweens().sequence();
  seq.setId(idStr + suffix).setOwner(this);
  std::erase_if(ownTweens_, [](const ink::Ref<ink::Sequence>& r) { return !r.valid(); });
  ownTweens_.emplace_back(&seq);
  return seq;
}

void bee::setUnlessDied(BeeState state) {
  // A bee that died during its exit, bounce or sidestep stays dead until it is removed.
  if (theState != BeeState::Died) theState = state;
}

Vec2 bee::aimDir() const { return (aimObjPos.xy() - object().position().xy()).normalized(); }

void bee::refreshAim() {
  // A target destroyed meanwhile leaves the bee flying at the last point it saw.
  if (ink::Object* target = aimObj.get()) aimObjPos = Vec3{target->transformPoint({0.5f, 0.5f}), 0};
}

void bee::face(Vec2 dir) {
  // The pictures turn, not the body: a turned body would move its collision proxies every step.
  ink::Object& self = object();
  for (size_t i = 0; i < self.childCount(); ++i) self.child(i)->setUp(dir);
}

// face turns each child the same way, so child 0 answers for whichever picture is shown. A bee
// without children reports its own up vector.
Vec2 bee::facing() const {
  return object().childCount() > 0 ? object().child(0)->up() : object().up();
}

void bee::start() {
  ink::Object& self = object();
  ink::Random& random = world().random();
  body_ = self.getComponent<ink::Rigidbody>();
  beeSource = self.addComponent<ink::AudioSource>();
  moveVct = {};
  initSpeed = speed = kSpeed;
  theState = BeeState::Out;
  idStr = self.name();

  // aimObjPos still holds the template's point here: the exit side depends on the hive's half of the board.
  const float s = aimObjPos.x - self.position().x > 0 ? 1.0f : -1.0f;
  // The sideways part reaches 3 and the other only 1, so exits are mostly flat. With s = 1, a =
  // 1.5 and b = 0.5 the direction is about (0.95, 0.32); s = -1 gives the exact opposite.
  const float a = random.range(0.0f, 3.0f);
  const float b = random.range(0.0f, 1.0f);
  const Vec2 v = Vec2{s * a, s * b}.normalized();
  face(v);
  if (body_) body_->addForce(v * kOutForce);
  ownSequence("out").appendInterval(kOutSeconds).appendCallback([this] {
    if (body_) body_->setVelocity({});
    setUnlessDied(BeeState::Fly);
  });

  if (soundManager* sounds = soundManager::Instance()) soundManager::playSound(sounds->beeOut_Sound, beeSource);

  picFrame = self.childCount() > (isBig ? 1u : 0u) ? self.child(isBig ? 1 : 0) : nullptr;
  if (isBig) {
    if (auto* capsule = self.getComponent<ink::CapsuleCollider>()) capsule->setSize({0.5f, 0.7f});
    if (ink::Object* nu = picFrame ? picFrame->findChild("nu") : nullptr) {
      // One loop lasts 0.6 s. The capture refers to the world's generator, not to a local of
      // start, so it stays usable after this call returns.
      ownSequence("nu")
          .appendCallback([nu, &random] {
            nu->setLocalPosition({random.range(0.0f, 0.4f), random.range(-0.2f, 0.0f), 0});
          })
          .append(ink::tween::scaleTo(nu, {1, 1, 1}, 0.2f))
          .appendInterval(0.1f)
          .append(ink::tween::scaleTo(nu, {0, 0, 0}, 0.2f))
          .appendInterval(0.1f)
          .setLoops(-1);
    }
  }
  if (picFrame) {
    picFrame->setActive(true);
    ink::Object* frame = picFrame;
    const Vec3 at = frame->localPosition();
    const float r1 = random.range(0.0f, 0.05f);
    const float r2 = random.range(0.0f, 0.05f);
    auto showFrame = [frame](bool first) {
      if (ink::Object* f1 = frame->childCount() > 0 ? frame->child(0) : nullptr) f1->setActive(first);
      if (ink::Object* f2 = frame->childCount() > 1 ? frame->child(1) : nullptr) f2->setActive(!first);
    };
    ownSequence("fly")
        .append(ink::tween::localMoveTo(frame, {r1, at.y, at.z}, 0.05f))
        .appendCallback([showFrame] { showFrame(true); })
        .append(ink::tween::localMoveTo(frame, {-r2, at.y, at.z}, 0.05f))
        .appendCallback([showFrame] { showFrame(false); })
        .setLoops(-1);
  }
  moveRandV = random.range(0, 2) == 0 ? -1 : 1;
}

void bee::update(float dt) {
  (void)dt;
  refreshAim();
  const Vec2 dir = aimDir();
  if (theState == BeeState::Move) {
    face(moveVct);
    if (body_) body_->setVelocity(moveVct * speed);
  } else if (theState == BeeState::Fly) {
    face(dir);
    if (body_) body_->setVelocity(dir * speed);
  }
}

void bee::onContactBegin(const ink::Contact& contact) {
  if (theState == BeeState::Died) return;
  if (onLayer(world(), contact.otherLayer, layer::kTrap)) {
    beeDied();
    return;
  }
  const Vec2 dir = aimDir();
  const bool bounces = contact.otherTag == tag::kWall || onLayer(world(), contact.otherLayer, layer::kObstacle) ||
                       onLayer(world(), contact.otherLayer, layer::kLine);
  // Only a flying bee bounces, so a second wall hit during Back starts no second push or delay.
  if (bounces && theState == BeeState::Fly) {
    ink::Random& random = world().random();
    // With dir (0, -1) and a draw of (0, -0.5), j is (0, -1.5) and the push is 200 straight up.
    // The x spread can outweigh dir.x, so a bounce may also carry the bee sideways toward its
    // target.
    const Vec2 j = dir + Vec2{random.range(-2.5f, 2.5f), random.range(-1.0f, 0.0f)};
    theState = BeeState::Back;
    if (body_) body_->addForce(j.normalized() * -kBackForce);
    world().tweens().delay(
        kBackSeconds,
        [this] {
          if (body_) body_->setVelocity({});
          const int k = world().random().range(1, 10);
          if (theState == BeeState::Died) return;
          if ((k == 8 || k == 9) && moveVct == Vec2{}) {
            moveOtherAim();
          } else {
            theState = BeeState::Fly;
          }
        },
        this);
  }
  // Small bees shove what they touch toward their target's side, big ones lift it away.
  if (ink::Rigidbody* other = contact.otherBody.get()) {
    // For dir (0.6, -0.8) a small bee pushes with (72, -40) and a big one with (-6, 120). The lift
    // needs the target below: with dir.y above 0 a big bee presses down.
    const Vec2 f = isBig ? Vec2{-10, -150} : Vec2{120, 50};
    other->addForce({dir.x * f.x, dir.y * f.y});
  }
}

void bee::onTriggerEnter(const ink::Contact& contact) {
  // The saw blade is a trigger on the layer "trap": it kills a bee like the solid spikes do.
  if (theState != BeeState::Died && onLayer(world(), contact.otherLayer, layer::kTrap)) beeDied();
}

void bee::moveOtherAim() {
  theState = BeeState::Move;
  refreshAim();
  const Vec2 dir = aimDir();
  if (dir.x != 0) {
    // (-y/x, 1) is square to (x, y): dir (0.6, 0.8) gives (-1.33, 1), normalized (-0.8, 0.6), and
    // moveRandV = -1 turns it to (0.8, -0.6).
    moveVct = Vec2{-dir.y / dir.x, 1}.normalized() * static_cast<float>(moveRandV);
  } else {
    // Straight above or below the target the slope would divide by zero; this step goes right
    // whatever moveRandV holds.
    moveVct = {1, 0};
  }
  ownSequence("move").appendInterval(kMoveSeconds).appendCallback([this] {
    setUnlessDied(BeeState::Fly);
    moveVct = {};
  });
}

void bee::beeDied() {
  if (theState == BeeState::Died) return;
  theState = BeeState::Died;
  if (picFrame) picFrame->setActive(false);
  if (diedAnim) diedAnim->setActive(true);
  // The bee may be gone before the delay is over, so the callback holds a checked handle instead
  // of this.
  ink::Ref<ink::Object> self(&object());
  world().tweens().delay(kDiedSeconds, [self] {
    if (ink::Object* o = self.get()) o->destroy();
  });
}

void bee::onDestroy() {
  // The "out" and "move" callbacks capture this, so they must not run once the bee is gone.
  for (const auto& seq : ownTweens_) {
    if (ink::Sequence* s = seq.get()) s->kill();
  }
  ownTweens_.clear();
}

}  // namespace game
