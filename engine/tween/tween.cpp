/*
 * Passes each call on a motion's or sequence's handle to the manager it holds. A handle with no
 * manager ignores every setting and reads as inactive, so callers can chain without testing it.
 * The setters return the handle they were called on, so a chain begun on a temporary must be
 * copied, not kept by reference.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_manager.h"

namespace didud {

Tween& Tween::Delay(double seconds) {
  if (manager_) manager_->SetDelay(*this, seconds);
  return *this;
}
Tween& Tween::Ease(didud::Ease ease) {
  if (manager_) manager_->SetEase(*this, ease);
  return *this;
}
Tween& Tween::Loops(int count, LoopType type) {
  if (manager_) manager_->SetLoops(*this, count, type);
  return *this;
}
Tween& Tween::SpeedBased() {
  if (manager_) manager_->SetSpeedBased(*this);
  return *this;
}
// Without a manager, `done` is dropped here and never runs.
Tween& Tween::OnComplete(std::function<void()> done) {
  if (manager_) manager_->SetDone(*this, std::move(done));
  return *this;
}
// The name is passed on as a view, so its text must stay valid for the duration of this call.
Tween& Tween::OnComplete(Component& component, std::string_view method) {
  if (manager_) manager_->SetDone(*this, component, method);
  return *this;
}
void Tween::Kill() {
  if (manager_) manager_->Kill(*this);
}
bool Tween::IsActive() const {
  return manager_ && manager_->IsActive(*this);
}

TweenSequence& TweenSequence::Append(Tween motion) {
  // The flag tells an append from an insert: here it is true and the time is just 0, while Insert
  // passes its own time with false.
  if (handle_.manager_) handle_.manager_->AddStep(handle_, 0, true, motion);
  return *this;
}
TweenSequence& TweenSequence::Insert(double atSeconds, Tween motion) {
  if (handle_.manager_) handle_.manager_->AddStep(handle_, atSeconds, false, motion);
  return *this;
}
TweenSequence& TweenSequence::AppendInterval(double seconds) {
  if (handle_.manager_) handle_.manager_->AddInterval(handle_, seconds);
  return *this;
}
TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  if (handle_.manager_) handle_.manager_->AddCallback(handle_, std::move(callback));
  return *this;
}
TweenSequence& TweenSequence::Delay(double seconds) {
  // Settings of the whole sequence take the same route as a single motion's, with the null test
  // made inside Tween.
  handle_.Delay(seconds);
  return *this;
}
TweenSequence& TweenSequence::Loops(int count, LoopType type) {
  handle_.Loops(count, type);
  return *this;
}
TweenSequence& TweenSequence::OnComplete(std::function<void()> done) {
  handle_.OnComplete(std::move(done));
  return *this;
}
TweenSequence& TweenSequence::OnComplete(Component& component, std::string_view method) {
  handle_.OnComplete(component, method);
  return *this;
}

}  // namespace didud
