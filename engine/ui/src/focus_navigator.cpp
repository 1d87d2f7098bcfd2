#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect_transform.h"

namespace didud {

namespace {

constexpr std::array<const char*, 3> kPressKeys{"Return", "Keypad Enter", "Space"};
constexpr const char* kBackKey = "Escape";

struct ArrowKey {
  const char* key;
  FocusStep step;
};
constexpr std::array<ArrowKey, 4> kArrowKeys{{{"Up", FocusStep::Up},
                                              {"Down", FocusStep::Down},
                                              {"Left", FocusStep::Left},
                                              {"Right", FocusStep::Right}}};

// Where an object comes in hierarchy order: its root's place (the scene's roots, then the
// ones kept alive), then its child index at each level down. Compared as a whole, the
// smaller key comes first.
std::vector<size_t> OrderKey(const Object& object) {
  std::vector<size_t> key;
  const Object* at = &object;
  for (; at->Parent(); at = at->Parent()) key.push_back(at->SiblingIndex());
  const World& world = object.GetRuntime().GetWorld();
  size_t root = 0;
  for (const auto& r : world.Roots()) {
    if (r.get() == at) break;
    ++root;
  }
  if (root == world.Roots().size())
    for (const auto& r : world.KeptAlive()) {
      if (r.get() == at) break;
      ++root;
    }
  key.push_back(root);
  std::reverse(key.begin(), key.end());
  return key;
}

bool OnScreen(const Rect& rect, ScreenSize screen) {
  return rect.size.x > 0 && rect.size.y > 0 && rect.Max().x > 0 && rect.Max().y > 0 &&
         rect.min.x < static_cast<float>(screen.width) &&
         rect.min.y < static_cast<float>(screen.height);
}

// The button nearest `from` in the direction of `step`: only those whose centre lies that
// way, no more than twice as far off to the side as ahead, count; and one off to the side
// counts twice its sideways distance, so the next button in a row or column wins over a
// closer one diagonally.
Button* Nearest(Button& from, FocusStep step, const std::vector<Button*>& buttons) {
  const glm::vec2 origin = PlaceOnScreen(from.Owner()).rect.Center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* candidate : buttons) {
    if (candidate == &from) continue;
    const glm::vec2 d = PlaceOnScreen(candidate->Owner()).rect.Center() - origin;
    float ahead = 0, aside = 0;
    switch (step) {
      case FocusStep::Up:
        ahead = d.y, aside = d.x;
        break;
      case FocusStep::Down:
        ahead = -d.y, aside = d.x;
        break;
      case FocusStep::Left:
        ahead = -d.x, aside = d.y;
        break;
      case FocusStep::Right:
        ahead = d.x, aside = d.y;
        break;
    }
    if (ahead < 1.0f || std::fabs(aside) > 2.0f * ahead) continue;
    const float score = ahead + 2.0f * std::fabs(aside);
    if (score < bestScore) bestScore = score, best = candidate;
  }
  return best;
}

// As a tap on it would: down, up, then the click if it still takes one.
void Press(Button& button) {
  Weak<Button> pressed(&button);
  button.RunPointerDown();
  if (Button* b = pressed.Get()) b->RunPointerUp();
  if (Button* b = pressed.Get(); b && b->interactable) b->RunClick();
}

}  // namespace

void FocusNavigator::Add(FocusScope& scope) {
  scopes_.push_back(&scope);
}

void FocusNavigator::Remove(FocusScope& scope) {
  Weak<FocusScope> gone(&scope);
  std::erase_if(scopes_, [&](const Weak<FocusScope>& weak) { return !weak || weak == gone; });
}

void FocusNavigator::Opened(FocusScope& scope) {
  // A dialog shown again starts afresh on its main button.
  if (current_.Get() == &scope) current_ = {};
}

FocusScope* FocusNavigator::OpenScope() const {
  FocusScope* open = nullptr;
  std::vector<size_t> openKey;
  for (const Weak<FocusScope>& weak : scopes_) {
    FocusScope* scope = weak.Get();
    if (!scope || !scope->IsActiveAndEnabled()) continue;
    std::vector<size_t> key = OrderKey(scope->Owner());
    if (!open || key > openKey) open = scope, openKey = std::move(key);
  }
  return open;
}

Object* FocusNavigator::Focused() const {
  Button* button = focused_.Get();
  return button ? &button->Owner() : nullptr;
}

std::vector<Button*> FocusNavigator::Pressable(const FocusScope& scope) const {
  std::vector<Button*> buttons;
  const ScreenSize screen = runtime_.Device().Screen();
  scope.Owner().ForEachInSubtree([&](Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components())
      if (auto* button = dynamic_cast<Button*>(c.get());
          button && button->IsActiveAndEnabled() && button->interactable &&
          OnScreen(PlaceOnScreen(object).rect, screen))
        buttons.push_back(button);
  });
  return buttons;
}

Button* FocusNavigator::Preferred(const FocusScope& scope, const std::vector<Button*>& buttons,
                                  Button* current) const {
  auto pressable = [&](const Button* b) {
    return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end();
  };
  if (Object* main = scope.mainButton.Get())
    if (Button* b = main->GetComponent<Button>(); pressable(b)) return b;
  if (pressable(current)) return current;
  return buttons.empty() ? nullptr : buttons.front();
}

void FocusNavigator::Update() {
  InputState& input = runtime_.Input();
  std::vector<FocusStep> steps = input.TakeFocusSteps();
  FocusScope* scope = OpenScope();
  if (!scope) {
    current_ = {};
    focused_ = {};
    return;
  }
  if (current_.Get() != scope) {
    current_ = scope;
    focused_ = {};
    moved_ = false;
  }

  const std::vector<Button*> buttons = Pressable(*scope);
  Button* focus = focused_.Get();
  if (!moved_ || std::find(buttons.begin(), buttons.end(), focus) == buttons.end())
    focus = Preferred(*scope, buttons, focus);

  for (const ArrowKey& arrow : kArrowKeys)
    if (input.GetKeyDown(arrow.key)) {
      input.ConsumeKeyDown(arrow.key);
      steps.push_back(arrow.step);
    }
  for (FocusStep step : steps)
    if (Button* next = focus ? Nearest(*focus, step, buttons) : nullptr) {
      focus = next;
      moved_ = true;
    }
  focused_ = focus;

  bool press = false;
  for (const char* key : kPressKeys)
    if (input.GetKeyDown(key)) {
      input.ConsumeKeyDown(key);
      press = true;
    }
  if (press || !steps.empty()) ringShown_ = true;
  // The press may close the scope or load a scene: nothing of this frame's state is used
  // after it.
  Weak<FocusScope> open(scope);
  if (press && focus) Press(*focus);
  if (FocusScope* still = open.Get();
      still && !still->onBack.empty() && input.GetKeyDown(kBackKey)) {
    input.ConsumeKeyDown(kBackKey);
    InvokeAll(still->onBack);
  }
}

}  // namespace didud
