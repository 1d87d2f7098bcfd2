#pragma once
// Plays one named clip at a time from a clip library (a controller file with "clips"),
// without states or parameters. The clip advances once per frame in
// AnimationSystem::Animate; disabling the component, or deactivating its object, holds the
// pose and the playback where they are.

#include <string>
#include <string_view>

#include "engine/anim/animated.h"
#include "engine/core/type_registry.h"

namespace didud {

class ClipPlayer final : public Animated {
 public:
  static constexpr const char* kTypeName = "ClipPlayer";
  static void Describe(TypeBuilder<ClipPlayer>& type);

  /// Read on first use; naming another library later stops the clip and starts afresh.
  ControllerRef library;
  /// Started when the library is first read, if playAutomatically is on.
  std::string clip;
  bool playAutomatically = true;

  /// Starts `clipName` from its beginning, again if it is the one playing; the next Animate
  /// advances it by that frame's whole step. Works while disabled too, where it waits. An
  /// unknown name is logged with the object's path and leaves the playback as it was.
  void Play(std::string_view clipName);
  /// Holds the pose where it is.
  void Stop();
  /// False once a non-looping clip reached its end, after Stop, and without a library.
  bool IsPlaying();
  bool IsPlaying(std::string_view clipName);
  /// The clip last played, even once it ended; empty when none.
  std::string_view CurrentClip();

  void Advance(double gameSeconds) override;

 private:
  // The library, bound (and the default clip started) when its name changed.
  const ControllerData* Data();

  Playhead playhead_;
  bool playing_ = false;
};

}  // namespace didud
