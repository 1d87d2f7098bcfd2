/*
 * Passes one configured clip to the scene's Sfx at start, on request and optionally on enabling;
 * whether it is heard depends on the effects switch there.
 */
#include "game/audio/sound_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/audio/sfx.h"

namespace didud {

void SoundScript::Describe(TypeBuilder<SoundScript>& type) {
  type.Field("sfx", &SoundScript::sfx)
      .Field("sound", &SoundScript::sound)
      .Field("playOnAwake", &SoundScript::playOnAwake)
      .Method("PlaySound", &SoundScript::PlaySound);
}

void SoundScript::PlaySound() {
  if (Sfx* service = sfx.Get()) service->PlaySoundEffect(sound);
}

void SoundScript::OnEnabled() {
  if (playOnAwake) PlaySound();
}

void SoundScript::OnStart() {
  // Whatever playOnAwake says: the start is the sound's own cue.
  if (!sfx) GetRuntime().Log().Error("{}: SoundScript: field 'sfx' names no Sfx", Owner().Path());
  PlaySound();
}

}  // namespace didud
