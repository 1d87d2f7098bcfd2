/*
 * OnUpdate serves two independent ways of taking pictures: takeShots starts the endless Capture
 * routine, with takingShots keeping it from starting again on the next frame, and "p" saves a
 * single picture. Each has its own counter, raised after use, so a name is not repeated within one
 * scene load. MyLibCaller stands apart and makes a single native call at start.
 */
#include "game/promo/movie_capture_script.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace didud {

namespace {
// About 24 pictures a second, on game time.
constexpr double kFrameInterval = 0.04166;
}  // namespace

void MovieCaptureScript::Describe(TypeBuilder<MovieCaptureScript>& type) {
  type.Field("timer", &MovieCaptureScript::timer)
      .State("num", &MovieCaptureScript::num)
      .Field("sprites", &MovieCaptureScript::sprites)
      .Field("spr", &MovieCaptureScript::spr)
      .Field("takeShots", &MovieCaptureScript::takeShots)
      .Field("levelNum", &MovieCaptureScript::levelNum)
      .State("takingShots", &MovieCaptureScript::takingShots)
      .State("count", &MovieCaptureScript::count);
}

void MovieCaptureScript::OnUpdate() {
  // Started once: clearing takeShots later does not stop it, switching the object off does.
  if (takeShots && !takingShots) {
    takingShots = true;
    StartRoutine(Capture());
  }
  Runtime& runtime = GetRuntime();
  if (runtime.Input().GetKeyDown("p")) {
    // With levelNum 3 the first press saves "Level3-1.png" and the second "Level3-2.png".
    runtime.Device().CaptureScreenshot("Level" + std::to_string(levelNum) + "-" +
                                       std::to_string(count) + ".png");
    ++count;
  }
}

Routine MovieCaptureScript::Capture() {
  for (;;) {
    // The wait comes first, so "Video0.png" is taken one interval after the start.
    co_await Wait(kFrameInterval);
    GetRuntime().Device().CaptureScreenshot("Video" + std::to_string(num) + ".png");
    ++num;
  }
}

void MyLibCaller::Describe(TypeBuilder<MyLibCaller>& type) {
  type.Field("txt", &MyLibCaller::txt);
}

void MyLibCaller::OnStart() {
  GetRuntime().Device().CallNative("com.mylib.velmoraplugin.AndroidPlugin", "InitDagger");
}

}  // namespace didud
