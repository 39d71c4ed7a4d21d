/*
 * Plays effects and background music through one live component that static methods reach by a
 * shared pointer. awake claims that pointer, adds the two audio sources and starts the main music,
 * so the clips must be assigned before it runs. Effects pass through voiced(), which turns them
 * into no-ops when sound is off, while the music methods use the pointer directly so they can
 * still stop what is playing.
 */
#include "game/services/soundManager.h"

#include <utility>

#include "engine/core/Object.h"
#include "game/progress/DataManager.h"

namespace game {

soundManager* soundManager::instance_ = nullptr;

soundManager* soundManager::Instance() { return instance_; }

soundManager* soundManager::voiced() { return DataManager::isVoice ? instance_ : nullptr; }

void soundManager::setClips(const std::function<std::shared_ptr<ink::AudioClip>(const char* name)>& clipNamed) {
  using Field = std::shared_ptr<ink::AudioClip> soundManager::*;
  // Pairs a clip field with the name it is requested by; a new clip field needs a row here or
  // setClips leaves it unset.
  static constexpr std::pair<Field, const char*> kClips[] = {
      {&soundManager::mainBgm, "mainBgm"},           {&soundManager::battleBgm, "battleBgm"},
      {&soundManager::btn, "btn"},                   {&soundManager::lose_Sound, "lose"},
      {&soundManager::win_Sound, "win"},             {&soundManager::line_Sound, "line"},
      {&soundManager::beeOut_Sound, "beeOut"},       {&soundManager::beeHit_Sound, "beeHit"},
      {&soundManager::popoOut_Sound, "popoOut"},     {&soundManager::popoBom_Sound, "popoBom"},
      {&soundManager::ballonBom_Sound, "ballonBom"}, {&soundManager::stonBom_Sound, "stonBom"},
  };
  for (const auto& [field, name] : kClips) this->*field = clipNamed(name);
}

void soundManager::awake() {
  if (instance_ && instance_ != this) {
    // A second manager on the first one's own object must not take the first down with it.
    if (&instance_->object() == &object()) {
      // Removes just this component, since destroying the object would also destroy the live
      // manager on it.
      destroySelf();
    } else {
      object().destroy();
    }
    return;
  }
  // Must be set, along with musicSource, before playMainBgm below, which reads both through the
  // static pointer.
  instance_ = this;
  UISource = object().addComponent<ink::AudioSource>();
  musicSource = object().addComponent<ink::AudioSource>();
  playMainBgm(true);
}

void soundManager::onDestroy() {
  // A rejected duplicate is destroyed as well, and it must not clear the pointer to the live
  // manager.
  if (instance_ == this) instance_ = nullptr;
}

void soundManager::playSound(const std::shared_ptr<ink::AudioClip>& clip, ink::AudioSource* source, float v,
                             bool loop) {
  // A live manager is required even though the caller supplies the source.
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

// Leaves the volume alone: after a call that set UISource to 0.3, this clip also plays at 0.3.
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
  // Changing isVoice does not touch music already playing; calling this afterwards applies the new
  // setting.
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
