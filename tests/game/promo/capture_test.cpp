// Screen capture: the timed sequence and the key-press pictures, and the one native call.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/device/recording_device.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"
#include "game/promo/movie_capture_script.h"

namespace didud {
namespace {

void RegisterTypes(TypeRegistry& r) {
  r.Register<MovieCaptureScript>();
  r.Register<MyLibCaller>();
}

RecordingDevice& Device(HeadlessRuntime& rt) {
  return dynamic_cast<RecordingDevice&>(rt.Device());
}

TEST(MovieCaptureTest, KeyPressPicturesCountFromOneAndTheSequenceOnlyOnceAsked) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Promo", R"({"objects": [
    {"name": "Recorder", "components": [{"type": "MovieCaptureScript", "levelNum": 7}]}]})"));
  auto& recorder = *rt.Find("Recorder")->GetComponent<MovieCaptureScript>();
  for (int i = 0; i < 3; ++i) {
    rt.Input().KeyDown("p");
    rt.Frames(1);
    rt.Input().KeyUp("p");
    rt.Frames(1);
  }
  rt.Seconds(1);
  EXPECT_EQ(Device(rt).Screenshots(),
            (std::vector<std::string>{"Level7-1.png", "Level7-2.png", "Level7-3.png"}))
      << "with takeShots off only the key saves";

  recorder.takeShots = true;
  rt.Frames(1);  // the recording starts in this frame; the first picture 0.04166 s on
  rt.Frames(2);
  EXPECT_EQ(Device(rt).Screenshots().size(), 3u) << "two frames are 0.0333 s";
  rt.Frames(1);
  EXPECT_EQ(Device(rt).Screenshots().back(), "Video0.png");
  recorder.takeShots = false;
  rt.Seconds(1);
  // Each wait starts at the frame that took the last picture, so at 60 frames a second the
  // 0.04166 s run out on every third frame: 20 more pictures in the second.
  size_t videos = Device(rt).Screenshots().size() - 3;
  EXPECT_EQ(videos, 21u);
  EXPECT_EQ(Device(rt).Screenshots().back(), "Video" + std::to_string(videos - 1) + ".png");
  EXPECT_TRUE(recorder.takingShots) << "clearing takeShots does not stop it";

  rt.Find("Recorder")->SetActive(false);
  size_t stopped = Device(rt).Screenshots().size();
  rt.Seconds(1);
  EXPECT_EQ(Device(rt).Screenshots().size(), stopped) << "switching it off does";
}

TEST(MyLibCallerTest, CallsTheNativePluginOnceWhenItsSceneStarts) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("StartUp", R"({"objects": [
    {"name": "Lib", "components": [{"type": "MyLibCaller"}]}]})"));
  rt.Frames(5);
  EXPECT_EQ(Device(rt).NativeCalls(),
            (std::vector<std::string>{"com.mylib.velmoraplugin.AndroidPlugin.InitDagger"}));
}

}  // namespace
}  // namespace didud
