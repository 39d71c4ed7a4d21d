#pragma once
#include <functional>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace game {

/// The game's one sound player: a UI source for effects and a music source for the background music.
/// Every operation is static, reaches Instance(), and does nothing while the player has sound off
/// (DataManager::isVoice) or no manager exists.
class soundManager : public ink::Component {
 public:
  /// The live manager, or nullptr before the first one is created.
  static soundManager* Instance();

  // Created on awake, on the manager's own object.
  ink::AudioSource* UISource = nullptr;
  ink::AudioSource* musicSource = nullptr;

  // Clips, assigned by the scene builder before awake.
  std::shared_ptr<ink::AudioClip> mainBgm;
  std::shared_ptr<ink::AudioClip> battleBgm;
  std::shared_ptr<ink::AudioClip> btn;
  std::shared_ptr<ink::AudioClip> lose_Sound;
  std::shared_ptr<ink::AudioClip> win_Sound;
  std::shared_ptr<ink::AudioClip> line_Sound;
  std::shared_ptr<ink::AudioClip> beeOut_Sound;
  std::shared_ptr<ink::AudioClip> beeHit_Sound;
  std::shared_ptr<ink::AudioClip> popoOut_Sound;
  std::shared_ptr<ink::AudioClip> popoBom_Sound;
  std::shared_ptr<ink::AudioClip> ballonBom_Sound;
  std::shared_ptr<ink::AudioClip> stonBom_Sound;

  /// Assigns every clip field the clip of its sound's name ("mainBgm", "btn", "lose", "beeOut", ...).
  void setClips(const std::function<std::shared_ptr<ink::AudioClip>(const char* name)>& clipNamed);

  /// Starts `clip` on `source` at volume `v` from the beginning, then sets its looping.
  static void playSound(const std::shared_ptr<ink::AudioClip>& clip, ink::AudioSource* source, float v, bool loop);
  /// Starts `clip` on `source` at volume `v`, keeping the source's looping.
  static void playSound(const std::shared_ptr<ink::AudioClip>& clip, ink::AudioSource* source, float v);
  /// Starts `clip` on `source` at full volume.
  static void playSound(const std::shared_ptr<ink::AudioClip>& clip, ink::AudioSource* source);
  /// Starts `clip` on the UI source at whatever volume it last had.
  static void playSound(const std::shared_ptr<ink::AudioClip>& clip);
  /// The button click on the UI source.
  static void btnSound();
  /// Loops the main (isMian) or battle music at half volume; with sound off, stops the music instead.
  static void playMainBgm(bool isMian);
  /// Stops the music, whatever the sound setting.
  static void closeMainBgm();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  /// The live manager when sound is on, else nullptr.
  static soundManager* voiced();

  static soundManager* instance_;
};

}  // namespace game
