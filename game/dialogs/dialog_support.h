#pragma once
// What the in-level dialogs share: the slide of their panels, the effects switch, the click
// and the dialog-in sound, and lookups that name what the scene is missing.

#include <string_view>

#include "engine/core/asset_ref.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace didud {

class AdsManager;
class AudioSource;

/// A panel waits this long, then slides for kSlideSeconds with an exponential ease-out.
inline constexpr double kSlideDelay = 0.2;
inline constexpr float kSlideSeconds = 0.55f;

/// Moves `panel` to the local height `y` on the dialogs' slide; x and z stay.
Tween SlidePanel(Object& panel, float y);
/// Starts the player's clip from its beginning while effects are on.
void PlayClick(const Weak<AudioSource>& click);
/// Plays `clip` once over whatever the player plays, while effects are on.
void PlayOnce(const Weak<AudioSource>& player, const SoundRef& clip);
/// Each dialog's PlayDialogSound: waits 0.1 s, then plays `clip` once if effects are on.
Routine PlayDialogSound(Weak<AudioSource> player, SoundRef clip);

/// The active object of that name; null, with an error line naming it and `owner`, when
/// the scene has none.
Object* FindOrReport(const Component& owner, std::string_view name);
/// The audio player of the scene object "ButtonSound", or null after an error line.
AudioSource* FindButtonSound(const Component& owner);
/// The ads facade on the object "AdsManager", or null after an error line (a level scene
/// opened on its own has none).
AdsManager* FindAds(const Component& owner);
/// The audio player on `owner`'s own object, or null after an error line.
AudioSource* OwnAudio(const Component& owner);
/// OwnAudio for a result dialog: with the music off its own sounds are silenced too, the
/// dialog-in among them.
AudioSource* OwnAudioMutedWithMusic(const Component& owner);
/// An error line saying that `field` names nothing, so the steps that use it are skipped.
void ReportUnset(const Component& owner, std::string_view field);

}  // namespace didud
