/*
 * Keeps a button's run-time handlers and runs them after the wired ones when a pointer event is
 * delivered. The three events share one routine and differ only in the lists they pass.
 */
#include "engine/ui/button.h"

namespace didud {

namespace {
void Run(const CallList& wired, std::vector<std::function<void()>> handlers) {
  // `handlers` is a copy: a handler may add further handlers to the same button.
  InvokeAll(wired);
  // A handler added during this run first runs at the next event, even one added by a wired call,
  // as the copy was made before both.
  for (const auto& handler : handlers) handler();
}
}  // namespace

void Button::Describe(TypeBuilder<Button>& type) {
  type.Field("interactable", &Button::interactable)
      .Field("pressedColor", &Button::pressedColor)
      .Field("pressedScale", &Button::pressedScale)
      .Field("onClick", &Button::onClick)
      .Field("onPointerDown", &Button::onPointerDown)
      .Field("onPointerUp", &Button::onPointerUp);
}

// The handler must not be empty: calling an empty std::function throws.
void Button::AddClickHandler(std::function<void()> handler) {
  clickHandlers_.push_back(std::move(handler));
}
void Button::AddPointerDownHandler(std::function<void()> handler) {
  downHandlers_.push_back(std::move(handler));
}
void Button::AddPointerUpHandler(std::function<void()> handler) {
  upHandlers_.push_back(std::move(handler));
}

void Button::RunPointerDown() {
  Run(onPointerDown, downHandlers_);
}
void Button::RunPointerUp() {
  Run(onPointerUp, upHandlers_);
}
// Does not test `interactable`; the caller decides whether a click counts.
void Button::RunClick() {
  Run(onClick, clickHandlers_);
}

}  // namespace didud
