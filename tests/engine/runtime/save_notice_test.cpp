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

// A button right under where the notice goes: taps must still reach it.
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
  EXPECT_EQ(NoticeText(rt)->text, "Progress can't be saved: the disk is full");
  // Drawn over the button but no pointer target: a tap on it reaches the button.
  Rect notice = rt.Ui().ScreenRect(*rt.Find("SaveNotice")->FindChild("Panel"));
  EXPECT_GT(notice.size.x, 0);
  EXPECT_EQ(rt.Ui().RaycastTarget(notice.Center()), rt.Find("PlayButton"));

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
