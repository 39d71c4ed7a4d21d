#include "game/services/soundManager.h"

#include "engine/core/Object.h"
#include "game/progress/DataManager.h"

namespace game {

soundManager* soundManager::instance_ = nullptr;

soundManager* soundManager::Instance() { return instance_; }

soundManager* soundManager::voiced() { return DataManager::isVoice ? instance_ : nullptr; }

void soundManager::setClips(const std::function<std::shared_ptr<ink::AudioClip>(const char* name)>& clipNamed) {
  mainBgm = clipNamed("mainBgm");
  battleBgm = clipNamed("battleBgm");
  btn = clipNamed("btn");
  lose_Sound = clipNamed("lose");
  win_Sound = clipNamed("win");
  line_Sound = clipNamed("line");
  beeOut_Sound = clipNamed("beeOut");
  beeHit_Sound = clipNamed("beeHit");
  popoOut_Sound = clipNamed("popoOut");
  popoBom_Sound = clipNamed("popoBom");
  ballonBom_Sound = clipNamed("ballonBom");
  stonBom_Sound = clipNamed("stonBom");
}

void soundManager::awake() {
  if (instance_ && instance_ != this) {
    // A second manager on the first one's own object must not take the first down with it.
    if (&instance_->object() == &object()) {
      destroySelf();
    } else {
      object().destroy();
    }
    return;
  }
  instance_ = this;
  UISource = object().addComponent<ink::AudioSource>();
  musicSource = object().addComponent<ink::AudioSource>();
  playMainBgm(true);
}

void soundManager::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void soundManager::playSound(const std::shared_ptr<ink::AudioClip>& clip, ink::AudioSource* source, float v,
                             bool loop) {
  if (!voiced() || !source) return;
  source->setClip(clip);
  source->setVolume(v);
  source->play();
  source->setLoop(loop);
}

void soundManager::playSound(const std::shared_ptr<ink::AudioClip>& clip, ink::AudioSource* source, float v) {
  if (!voiced() || !source) return;
  source->setClip(clip);
  source->setVolume(v);
  source->play();
}

void soundManager::playSound(const std::shared_ptr<ink::AudioClip>& clip, ink::AudioSource* source) {
  playSound(clip, source, 1.0f);
}

void soundManager::playSound(const std::shared_ptr<ink::AudioClip>& clip) {
  soundManager* self = voiced();
  if (!self || !self->UISource) return;
  self->UISource->setClip(clip);
  self->UISource->play();
}

void soundManager::btnSound() {
  soundManager* self = voiced();
  if (!self || !self->UISource) return;
  self->UISource->setClip(self->btn);
  self->UISource->play();
}

void soundManager::playMainBgm(bool isMian) {
  soundManager* self = instance_;
  if (!self || !self->musicSource) return;
  if (!DataManager::isVoice) {
    self->musicSource->stop();
    return;
  }
  self->musicSource->setClip(isMian ? self->mainBgm : self->battleBgm);
  self->musicSource->setVolume(0.5f);
  self->musicSource->setLoop(true);
  self->musicSource->play();
}

void soundManager::closeMainBgm() {
  if (instance_ && instance_->musicSource) instance_->musicSource->stop();
}

}  // namespace game
