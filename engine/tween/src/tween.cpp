/*
 * Passes each call on a handle to the store it points to, together with the handle itself, so that
 * the store can tell a stale one by its id and generation. An empty handle has no store: its
 * setters do nothing and IsActive is false. Setters return the object they were called on, so
 * calls can be chained. A TweenSequence wraps one Tween that stands for the whole sequence; steps
 * go straight to the store, while delay, loops and completion go through that Tween and its check
 * for a store.
 */
#include "engine/tween/tween.h"

#include "tween_store.h"

namespace didud {

Tween& Tween::Delay(double seconds) {
  if (store_) store_->SetDelay(*this, seconds);
  return *this;
}
Tween& Tween::Ease(didud::Ease ease) {
  if (store_) store_->SetEase(*this, ease);
  return *this;
}
Tween& Tween::Loops(int count, LoopType type) {
  if (store_) store_->SetLoops(*this, count, type);
  return *this;
}
Tween& Tween::SpeedBased() {
  if (store_) store_->SetSpeedBased(*this);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> done) {
  if (store_) store_->SetDone(*this, std::move(done));
  return *this;
}
Tween& Tween::OnComplete(Component& component, std::string_view method) {
  if (store_) store_->SetDone(*this, component, method);
  return *this;
}
void Tween::Kill() {
  if (store_) store_->Kill(*this);
}
bool Tween::IsActive() const {
  return store_ && store_->IsActive(*this);
}

TweenSequence& TweenSequence::Append(Tween motion) {
  // The time of 0 is not used when appending: AddStep starts from the end of the timeline.
  if (handle_.store_) handle_.store_->AddStep(handle_, 0, true, motion);
  return *this;
}
TweenSequence& TweenSequence::Insert(double atSeconds, Tween motion) {
  // AddStep takes a negative time as 0.
  if (handle_.store_) handle_.store_->AddStep(handle_, atSeconds, false, motion);
  return *this;
}
TweenSequence& TweenSequence::AppendInterval(double seconds) {
  if (handle_.store_) handle_.store_->AddInterval(handle_, seconds);
  return *this;
}
TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  if (handle_.store_) handle_.store_->AddCallback(handle_, std::move(callback));
  return *this;
}
TweenSequence& TweenSequence::Delay(double seconds) {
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
