/*
 * Plays the pictures through a chain of short routines, each starting the next: StartVideo fades
 * the background out, PlayVideo shows one slot and restarts itself up to the last, and ShowText
 * puts the cover back and starts StartVideo again. Fetching runs beside this chain and shares only
 * frameSprites with it. Each step is timed on clock_, which OnStart must set before the first
 * ClockWait.
 */
#include "game/promo/video_player_script.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/packaged_picture.h"
#include "engine/ui/raw_image.h"

namespace didud {

void VIdeoPlayerScript::Describe(TypeBuilder<VIdeoPlayerScript>& type) {
  type.Field("numberOfFrames", &VIdeoPlayerScript::numberOfFrames)
      .Field("repeatAfterTime", &VIdeoPlayerScript::repeatAfterTime)
      .Field("framePrefix", &VIdeoPlayerScript::framePrefix)
      .State("frameSprites", &VIdeoPlayerScript::frameSprites)
      .State("animFrameNum", &VIdeoPlayerScript::animFrameNum);
}

void VIdeoPlayerScript::OnCreated() {
  // Tested before the cast below, where a negative count would turn into a huge size.
  if (numberOfFrames < 1) {
    GetRuntime().Log().Error("{}: VIdeoPlayerScript: numberOfFrames is {}; nothing plays",
                             Owner().Path(), numberOfFrames);
    return;
  }
  // All slots exist from the start, so PlayVideo can index one whose picture has not been fetched
  // yet.
  frameSprites.assign(static_cast<size_t>(numberOfFrames), PictureRef());
  StartRoutine(GetAnimationFrames());
}

void VIdeoPlayerScript::OnStart() {
  if (numberOfFrames < 1) return;
  clock_ = GetRuntime().Time().Now();
  StartRoutine(StartVideo(1.0));
}

// A late frame shortens the next wait: if the step due at 10.12 runs at 10.13, the next is due at
// 10.24 and waits 0.11 s. A step already overdue waits 0.
Wait VIdeoPlayerScript::ClockWait(double seconds) {
  clock_ += seconds;
  return Wait{std::max(0.0, clock_ - GetRuntime().Time().Now())};
}

Routine VIdeoPlayerScript::GetAnimationFrames() {
  Runtime& rt = GetRuntime();
  // No separator is added on either side of the prefix: the scene's prefix carries its own.
  const std::string folder = rt.Assets().Resolve(kStreamingAssets);
  for (int n = 1; n <= numberOfFrames; ++n) {
    const std::string location = folder + framePrefix + std::to_string(n) + ".png";
    PictureFetch fetch = FetchPackagedPicture(location);
    if (!fetch.ok) {
      // The rest stay empty and show blank; the video still plays.
      rt.Log().Error("{}: VIdeoPlayerScript: {}", Owner().Path(), fetch.error);
      co_return;
    }
    // Drawn by its location, like any picture of the catalogue.
    rt.Assets().Add(AssetKind::Picture, location, location);
    frameSprites[static_cast<size_t>(n - 1)] = PictureRef(location);
    co_await NextFrame{};
  }
}

Routine VIdeoPlayerScript::StartVideo(double delay) {
  co_await ClockWait(delay);
  FadeSceneBg(true);
  StartRoutine(PlayVideo(1.4));
}

Routine VIdeoPlayerScript::PlayVideo(double delay) {
  co_await ClockWait(delay);
  if (animFrameNum == 0) SetCover(false);
  if (auto* image = Owner().GetComponent<RawImage>())
    image->texture = frameSprites[static_cast<size_t>(animFrameNum)];
  // With 3 frames, slots 0 and 1 each start the next step; slot 2 stays up 0.5 s until ShowText
  // covers it, and the index goes back to 0.
  if (animFrameNum < numberOfFrames - 1) {
    ++animFrameNum;
    StartRoutine(PlayVideo(kFrameSeconds));
  } else {
    StartRoutine(ShowText(0.5));
    animFrameNum = 0;
  }
}

Routine VIdeoPlayerScript::ShowText(double delay) {
  co_await ClockWait(delay);
  SetCover(true);
  // Fixed before StartVideo is started, because that routine moves the shared clock_ on.
  const double clearAt = clock_ + 2.8;
  StartRoutine(StartVideo(repeatAfterTime));
  co_await Wait{std::max(0.0, clearAt - GetRuntime().Time().Now())};
  FadeSceneBg(false);
}

void VIdeoPlayerScript::SetCover(bool shown) {
  if (Object* cover = Owner().FindChild("Bg")) cover->SetActive(shown);
}

void VIdeoPlayerScript::FadeSceneBg(bool fadeOut) {
  if (Owner().Name() != "FreeMode") return;
  Object* background = GetRuntime().Find("SceneBg");
  if (Animator* animator = background ? background->GetComponent<Animator>() : nullptr)
    animator->SetBool("FadeOut", fadeOut);
}

}  // namespace didud
