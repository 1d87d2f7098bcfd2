#pragma once
// A short looping video made of numbered pictures packaged with the game, shown on this
// object's raw image: the pictures are fetched once, one a frame, when the component is
// created; every run uncovers the video (the child "Bg" is its cover), steps through them
// 0.12 s apart, covers it again and starts the next run a set time later. On the object
// named "FreeMode" each run also fades the scene's background "SceneBg" out and back.

#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class VIdeoPlayerScript : public Component {
 public:
  static constexpr const char* kTypeName = "VIdeoPlayerScript";
  static void Describe(TypeBuilder<VIdeoPlayerScript>& type);

  /// Where the packaged pictures are, as the catalogue names its folders.
  static constexpr const char* kStreamingAssets = "generated/pictures";
  static constexpr double kFrameSeconds = 0.12;

  /// At least 1.
  int numberOfFrames = 0;
  /// Seconds from the cover's return to the next run's fade-out.
  float repeatAfterTime = 0;
  /// The pictures' path in the packaged folder up to their number, with its leading
  /// separator and any name prefix: "/FreeModeVideo" for ".../FreeModeVideo1.png".
  std::string framePrefix;
  // Run-time state.
  /// Slot k holds picture k + 1 once fetched; empty slots show blank.
  std::vector<PictureRef> frameSprites;
  /// The slot shown next.
  int animFrameNum = 0;

  void OnCreated() override;
  void OnStart() override;

 private:
  Routine GetAnimationFrames();
  Routine StartVideo(double delay);
  Routine PlayVideo(double delay);
  Routine ShowText(double delay);
  /// Moves the timeline's clock on by `seconds` and waits until the game reaches it.
  Wait ClockWait(double seconds);
  void SetCover(bool shown);
  /// "FadeOut" of "SceneBg", from the object named "FreeMode" only.
  void FadeSceneBg(bool fadeOut);

  // When the last step of the runs was due, in game seconds: each step waits for its own
  // moment on this clock, so the frames' rounding never adds up over a run.
  double clock_ = 0;
};

}  // namespace didud
