/*
 * Follows the store's problem text and shows it on a small panel that keeps out of the way of
 * buttons. Update compares the text with the last one seen and calls Show only on a change; a
 * recovery message gets a time limit, a failure message stays until the text changes. Show builds
 * the objects when there are none and otherwise reuses them. Place picks the spot, on every Show
 * and again at intervals while the notice is active.
 */
#include "save_notice.h"

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace didud {

namespace {

constexpr int kFontSize = 17;
constexpr glm::vec2 kSize{360, 56};  // two lines: "Progress can't be saved:" and the reason
constexpr float kMargin = 6;
// Where it may sit, best first, as the point of the screen its edge sits on: along the bottom,
// between the usual corner controls, then along the top.
constexpr glm::vec2 kPlaces[] = {{0.5f, 0}, {0.3f, 0},  {0.7f, 0},
                                 {0.5f, 1}, {0.25f, 1}, {0.75f, 1}};
constexpr uint64_t kPlaceEveryFrames = 15;
constexpr float kProbeStep = 8;  // pixels between the points tried for a button underneath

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
      Show("Progress can't be saved:\n" + problem);
      hideAt_ = -1;
    }
  }
  if (hideAt_ >= 0 && runtime_.Time().RealNow() >= hideAt_) {
    Hide();
    hideAt_ = -1;
  }
  Object* notice = notice_.Get();
  // One place costs many hit tests: at one pixel per unit, 360 by 56 in steps of 8 is 45 * 7 = 315
  // points, hence the wait between checks.
  if (notice && notice->ActiveSelf() && runtime_.Time().Frame() >= placedAt_ + kPlaceEveryFrames) {
    Place(*notice);
  }
}

void SaveNotice::Show(const std::string& text) {
  Object* notice = notice_.Get();
  if (!notice) {
    notice = &runtime_.CreateObject("SaveNotice");
    notice->AddComponent<Canvas>();
    runtime_.KeepAlive(*notice);
    Object& panel = runtime_.CreateObject("Panel", notice);
    panel.AddComponent<RectTransform>()->sizeDelta = kSize;
    auto& backing = *panel.AddComponent<Image>();
    backing.color = {0.02f, 0.08f, 0.16f, 0.72f};
    // Place probes the screen under this very panel, so a backing that took hits would count as a
    // covered button at every place.
    backing.raycastTarget = false;
    Object& label = runtime_.CreateObject("Text", &panel);
    auto& labelRect = *label.AddComponent<RectTransform>();
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    labelRect.sizeDelta = {-16, 0};
    auto& words = *label.AddComponent<Text>();
    words.fontSize = kFontSize;
    words.color = {1.0f, 0.93f, 0.72f, 1.0f};
    notice_.Set(notice);
  }
  notice->FindPath("Panel/Text")->GetComponent<Text>()->text = text;
  notice->SetActive(true);
  Place(*notice);
}

void SaveNotice::Hide() {
  if (Object* notice = notice_.Get()) notice->SetActive(false);
}

void SaveNotice::Place(Object& notice) {
  placedAt_ = runtime_.Time().Frame();
  Object* panel = notice.FindChild("Panel");
  auto& rect = *panel->GetComponent<RectTransform>();
  const UiSystem& ui = runtime_.Ui();
  // Counts probe points, not buttons, so a large overlap weighs more than a small one. The screen
  // rectangle is read anew on each call because the loop below moves the panel in between.
  auto buttonsCovered = [&] {
    Rect on = ui.ScreenRect(*panel);
    int covered = 0;
    for (float y = on.min.y; y < on.Max().y; y += kProbeStep) {
      for (float x = on.min.x; x < on.Max().x; x += kProbeStep)
        covered += ui.HitTest({x, y}) != nullptr;
    }
    return covered;
  };
  glm::vec2 best = kPlaces[0];
  int fewest = -1;
  for (glm::vec2 place : kPlaces) {
    rect.anchorMin = rect.anchorMax = place;
    // With the pivot at the same height as the anchor, the panel's own bottom edge meets the
    // bottom of the screen, or its top edge the top; the margin then pushes it inwards, +6 or -6.
    rect.pivot = {0.5f, place.y};
    rect.SetAnchoredPosition({0, place.y == 0 ? kMargin : -kMargin});
    int covered = buttonsCovered();
    // Strictly fewer, so that on a tie the earlier, better place wins.
    if (fewest < 0 || covered < fewest) best = place, fewest = covered;
    if (covered == 0) return;
  }
  // Every place covers something, and the loop has left the panel at the last one tried, so the
  // best is put back.
  rect.anchorMin = rect.anchorMax = best;
  rect.pivot = {0.5f, best.y};
  rect.SetAnchoredPosition({0, best.y == 0 ? kMargin : -kMargin});
}

}  // namespace didud
