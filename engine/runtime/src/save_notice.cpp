#include "save_notice.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace didud {

namespace {

constexpr int kFontSize = 20;
constexpr float kHeight = 34;
constexpr float kMargin = 6;  // from the bottom edge: below the joystick's and buttons' reach

// DejaVu Sans averages a little over half its size per character; the panel only has to hold
// the text with some room, not fit it to the pixel.
float PanelWidth(const std::string& text) {
  return 32 + 0.58f * kFontSize * static_cast<float>(text.size());
}

}  // namespace

void SaveNotice::Update(const PrefsStore& prefs) {
  const std::string& problem = prefs.SaveProblem();
  if (problem != problem_) {
    bool recovered = problem.empty();
    problem_ = problem;
    if (recovered) {
      Show("Progress is saved again");
      hideAt_ = runtime_.Time().RealNow() + kSavedAgainSeconds;
    } else {
      Show("Progress can't be saved: " + problem);
      hideAt_ = -1;
    }
  }
  if (hideAt_ >= 0 && runtime_.Time().RealNow() >= hideAt_) {
    Hide();
    hideAt_ = -1;
  }
}

void SaveNotice::Show(const std::string& text) {
  Object* notice = notice_.Get();
  if (!notice) {
    notice = &runtime_.CreateObject("SaveNotice");
    notice->AddComponent<Canvas>();
    runtime_.KeepAlive(*notice);
    Object& panel = runtime_.CreateObject("Panel", notice);
    auto& rect = *panel.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.SetAnchoredPosition({0, kMargin});
    auto& backing = *panel.AddComponent<Image>();
    backing.color = {0.02f, 0.08f, 0.16f, 0.72f};
    backing.raycastTarget = false;
    Object& label = runtime_.CreateObject("Text", &panel);
    auto& labelRect = *label.AddComponent<RectTransform>();
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    labelRect.sizeDelta = {0, 0};
    auto& words = *label.AddComponent<Text>();
    words.fontSize = kFontSize;
    words.color = {1.0f, 0.93f, 0.72f, 1.0f};
    notice_.Set(notice);
  }
  Object* panel = notice->FindChild("Panel");
  panel->GetComponent<RectTransform>()->sizeDelta = {PanelWidth(text), kHeight};
  panel->FindChild("Text")->GetComponent<Text>()->text = text;
  notice->SetActive(true);
}

void SaveNotice::Hide() {
  if (Object* notice = notice_.Get()) notice->SetActive(false);
}

}  // namespace didud
