/*
 * Plays a single clip from a library on top of the shared base. Playback calls and Advance go
 * through Data, so a changed library name takes effect at whichever comes first. Stop clears
 * playing_, while a non-looping clip that runs out leaves it set and is told apart by
 * playhead_.ended.
 */
#include "engine/anim/clip_player.h"

#include "engine/anim/controller.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace didud {

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& type) {
  type.Field("library", &ClipPlayer::library)
      .Field("clip", &ClipPlayer::clip)
      .Field("playAutomatically", &ClipPlayer::playAutomatically);
}

const ControllerData* ClipPlayer::Data() {
  bool rebound = false;
  const ControllerData* data = Bind(library, rebound);
  if (!rebound) return data;
  playhead_ = {};
  playing_ = false;
  // Play calls Data again, but Bind has already taken the name, so the inner call returns straight
  // away instead of recursing.
  if (data && playAutomatically && !clip.empty()) Play(clip);
  return data;
}

void ClipPlayer::Play(std::string_view clipName) {
  const ControllerData* data = Data();
  if (!data) return;
  const Clip* found = data->FindClip(clipName);
  if (!found) {
    GetRuntime().Log().Error("{}: library \"{}\" has no clip \"{}\"", Where(), library.name,
                             clipName);
    return;
  }
  playhead_.Start(found, found->loop);
  playing_ = true;
}

void ClipPlayer::Stop() {
  Data();
  playing_ = false;
}

bool ClipPlayer::IsPlaying() {
  Data();
  return playing_ && !playhead_.ended;
}

bool ClipPlayer::IsPlaying(std::string_view clipName) {
  // The clip isn't null here: playing_ is set only after Start was given a found clip, and Data
  // resets both together.
  return IsPlaying() && playhead_.clip->name == clipName;
}

std::string_view ClipPlayer::CurrentClip() {
  Data();
  return playhead_.clip ? std::string_view(playhead_.clip->name) : std::string_view();
}

void ClipPlayer::Advance(double gameSeconds) {
  if (!Data() || !IsPlaying()) return;
  playhead_.Advance(gameSeconds, fired_);
  ApplyPose(playhead_);
  SendEvents(fired_);
}

}  // namespace didud
