// The blood flash: shown, it fades out and goes; shown again mid-fade, it starts afresh.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/image.h"
#include "game/ui/flash_script.h"

namespace didud {
namespace {

TEST(FlashScriptTest, AShownFlashFadesAndGoesAndAReplayStartsItAfresh) {
  HeadlessRuntime rt({.registerTypes = [](TypeRegistry& r) { r.Register<FlashScript>(); }});
  ASSERT_TRUE(rt.LoadSceneFromJson("Hud", R"({"objects": [
    {"name": "Blood", "active": false, "components": [
      {"type": "Image", "color": [1, 1, 1, 0.6]}, {"type": "FlashScript", "seconds": 0.6}]}]})"));
  Object& blood = *rt.GetWorld().Roots()[0];
  auto& image = *blood.GetComponent<Image>();
  blood.SetActive(true);
  rt.Seconds(0.3);
  EXPECT_NEAR(image.color.a, 0.3f, 0.03f) << "halfway out";
  // The next bite: off and on in one frame, as the tracker does it.
  blood.SetActive(false);
  blood.SetActive(true);
  EXPECT_FLOAT_EQ(image.color.a, 0.6f);
  rt.Seconds(0.45);
  EXPECT_TRUE(blood.ActiveSelf()) << "the first fade's end does not cut the second short";
  rt.Seconds(0.25);
  EXPECT_FALSE(blood.ActiveSelf());
  EXPECT_FLOAT_EQ(image.color.a, 0);
}

}  // namespace
}  // namespace didud
