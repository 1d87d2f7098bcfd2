#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/prefs/disk_fault.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace didud {
namespace {

const Text* NoticeText(const Runtime& rt) {
  Object* text = rt.Find("SaveNotice") ? rt.Find("SaveNotice")->FindPath("Panel/Text") : nullptr;
  return text ? text->GetComponent<Text>() : nullptr;
}

// A button right where the notice would go first.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "PlayButton", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
       "sizeDelta": [400, 60]},
      {"type": "Image"}, {"type": "Button"}]}]}]})";

TEST(SaveNoticeTest, SaysWhenProgressCannotBeSavedAndWhenItIsSavedAgain) {
  HeadlessRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Menu", kScene));
  rt.Frames(1);
  EXPECT_EQ(rt.Find("SaveNotice"), nullptr);  // nothing on screen while saving works

  SetDiskFault(rt.Prefs().Path(), DiskFault::Full);
  rt.Prefs().SetInt("Coins", 4242);
  rt.Frames(1);
  ASSERT_NE(NoticeText(rt), nullptr);
  EXPECT_EQ(NoticeText(rt)->text, "Progress can't be saved:\nthe disk is full");
  // It keeps clear of the button where it would go first, and taps pass through it.
  Object& notice = *rt.Find("SaveNotice");
  Rect shown = rt.Ui().ScreenRect(*notice.FindChild("Panel"));
  Rect button = rt.Ui().ScreenRect(*rt.Find("PlayButton"));
  EXPECT_GT(shown.size.x, 0);
  EXPECT_TRUE(shown.min.x >= button.Max().x || shown.Max().x <= button.min.x ||
              shown.min.y >= button.Max().y || shown.Max().y <= button.min.y);
  Object* under = rt.Ui().RaycastTarget(shown.Center());
  EXPECT_FALSE(under && under->IsDescendantOf(notice));

  // It stays through scene changes while the disk is full.
  ASSERT_TRUE(rt.LoadSceneFromJson("Other", R"({"objects": []})"));
  rt.Frames(1);
  ASSERT_NE(NoticeText(rt), nullptr);
  EXPECT_TRUE(rt.Find("SaveNotice")->ActiveInHierarchy());

  SetDiskFault(rt.Prefs().Path(), DiskFault::None);
  rt.Prefs().SetInt("Sfx", 1);  // carries the waiting coins with it
  rt.Frames(1);
  EXPECT_EQ(NoticeText(rt)->text, "Progress is saved again");
  rt.Seconds(5);                              // it goes after a few seconds
  EXPECT_EQ(rt.Find("SaveNotice"), nullptr);  // inactive objects are not found
}

}  // namespace
}  // namespace didud
