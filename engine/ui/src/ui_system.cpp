/*
 * Routes pointer events to the button or joystick under them and answers what the active joystick
 * reads. A down finds its handler by raycast and stores it in presses_ under the pointer's id;
 * later moves and the up go to that stored element wherever the pointer has gone. Presses and
 * joysticks are held weakly, so an element destroyed in mid-press drops out. Each DispatchInput
 * handles the waiting events first and updates the focus after them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/raw_image.h"

namespace didud {

namespace {
// The object needs an enabled image or raw image that accepts raycasts; a button or joystick alone
// is not hit.
bool IsPointerTarget(const Object& object) {
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget)
      return true;
    if (auto* raw = dynamic_cast<const RawImage*>(c.get()); raw && raw->raycastTarget) return true;
  }
  return false;
}
}  // namespace

Object* UiSystem::RaycastTarget(glm::vec2 screen) const {
  Object* topmost = nullptr;
  runtime_.GetWorld().ForEach([&](Object& object) {
    if (object.ActiveInHierarchy() && IsPointerTarget(object) &&
        PlaceOnScreen(object).rect.Contains(screen))
      topmost = &object;  // later in hierarchy order is drawn later, so on top
    // The walk goes on after a hit, since a later object may cover this one.
    return true;
  });
  return topmost;
}

// Climbs from the topmost target to the nearest ancestor with an enabled button or joystick, so a
// press on a picture inside a button reaches the button. On one object the component listed first
// wins.
UiSystem::Handler UiSystem::FindHandler(glm::vec2 screen) const {
  for (Object* at = RaycastTarget(screen); at; at = at->Parent())
    for (const auto& c : at->Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* button = dynamic_cast<Button*>(c.get())) return {button, nullptr};
      if (auto* joystick = dynamic_cast<Joystick*>(c.get())) return {nullptr, joystick};
    }
  return {};
}

Object* UiSystem::HitTest(glm::vec2 screen) const {
  Handler handler = FindHandler(screen);
  // A button that is not interactable still blocks: the search stopped at it, so no joystick or
  // button further up gets the press.
  if (handler.button && handler.button->interactable) return &handler.button->Owner();
  if (handler.joystick) return &handler.joystick->Owner();
  return nullptr;
}

void UiSystem::DispatchInput() {
  for (const PointerEvent& event : runtime_.Input().TakePointerEvents()) {
    switch (event.phase) {
      case PointerPhase::Down:
        focus_.PointerPressed();
        PointerDown(event);
        break;
      case PointerPhase::Move:
        if (auto it = presses_.find(event.pointerId); it != presses_.end())
          if (Joystick* joystick = it->second.joystick.Get())
            joystick->PointerDrag(event.pointerId, event.position);
        break;
      case PointerPhase::Up:
        Release(event.pointerId, &event.position);
        break;
    }
  }
  focus_.Update();
}

void UiSystem::PointerDown(const PointerEvent& event) {
  if (presses_.contains(event.pointerId)) {
    // The window layer lost this pointer's up: let go of what it pressed, without a click.
    Release(event.pointerId, nullptr);
  }
  Handler handler = FindHandler(event.position);
  if (handler.button && handler.button->interactable) {
    // Stored before the handler runs, so IsPressed is already true inside it.
    presses_[event.pointerId] = {handler.button, {}};
    handler.button->RunPointerDown();
  } else if (handler.joystick) {
    presses_[event.pointerId] = {{}, handler.joystick};
    handler.joystick->PointerDown(event.pointerId, event.position);
  }
}

// Ends a press. A null upAt means the up was lost, which rules out a click. Only the up position
// is compared, so a pointer that left the button and came back still clicks.
void UiSystem::Release(int pointerId, const glm::vec2* upAt) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  // Copied and erased before any handler runs: a handler may change presses_, and the button no
  // longer counts as pressed by this pointer.
  Press press = it->second;
  presses_.erase(it);
  if (Joystick* joystick = press.joystick.Get()) joystick->PointerUp(pointerId);
  Button* button = press.button.Get();
  if (!button) return;
  // Decided before the up handlers run, which may well hide the button.
  bool click = upAt && FindHandler(*upAt).button == button && button->interactable;
  button->RunPointerUp();
  if (click) button->RunClick();
}

bool UiSystem::IsPressed(const Button& button) const {
  for (const auto& [pointer, press] : presses_)
    if (press.button.Get() == &button) return true;
  return false;
}

Joystick* UiSystem::ActiveJoystick() const {
  // Asked several times a frame: counted in place, never collected into a list.
  auto running = [](const Joystick* j) { return j && j->IsActiveAndEnabled(); };
  Joystick* firstListed = nullptr;
  int count = 0;
  for (const Weak<Joystick>& weak : joysticks_)
    if (Joystick* j = weak.Get(); running(j)) {
      if (!firstListed) firstListed = j;
      ++count;
    }
  // None gives null, and a single one spares the walk through the world.
  if (count <= 1) return firstListed;
  // Several on screen (rare): the first in hierarchy order is the one the game reads.
  Joystick* first = nullptr;
  firstListed->GetRuntime().GetWorld().ForEach([&](Object& object) {
    for (const auto& c : object.Components()) {
      auto* j = dynamic_cast<Joystick*>(c.get());
      if (running(j) && std::any_of(joysticks_.begin(), joysticks_.end(),
                                    [j](const Weak<Joystick>& weak) { return weak.Get() == j; })) {
        first = j;
        return false;
      }
    }
    return true;
  });
  // The fallback covers a walk that meets none of the listed joysticks.
  return first ? first : firstListed;
}

glm::vec2 UiSystem::JoystickAxes() const {
  Joystick* joystick = ActiveJoystick();
  if (!joystick) return glm::vec2(0.0f);
  // A held joystick hides the input source even while its axes are zero; otherwise the source
  // passes through the same dead zone and length limit as a pointer.
  if (joystick->IsHeld()) return joystick->Axes();
  return joystick->Shape(runtime_.Input().JoystickSource());
}

bool UiSystem::JoystickHeld() const {
  Joystick* joystick = ActiveJoystick();
  // The source is compared raw, before the dead zone is applied.
  return joystick && (joystick->IsHeld() || runtime_.Input().JoystickSource() != glm::vec2(0.0f));
}

void UiSystem::HoldJoystick(glm::vec2 axes) {
  if (Joystick* joystick = ActiveJoystick()) joystick->Hold(axes);
}

void UiSystem::ReleaseJoystick() {
  if (Joystick* joystick = ActiveJoystick()) joystick->Release();
}

void UiSystem::AddJoystick(Joystick& joystick) {
  joysticks_.push_back(&joystick);
}

void UiSystem::RemoveJoystick(Joystick& joystick) {
  Weak<Joystick> gone(&joystick);
  // Also sweeps out entries whose joystick is already gone.
  std::erase_if(joysticks_, [&](const Weak<Joystick>& weak) { return !weak || weak == gone; });
}

}  // namespace didud
