/*
 * Forwards every call unchanged to the one TweenStore it owns, which does the work and hands out
 * the Tween and TweenSequence handles returned here.
 */
#include "engine/tween/tween_manager.h"

#include "tween_store.h"

namespace didud {

// Handles keep a plain pointer to their store, so none may be used once the manager is gone.
TweenManager::TweenManager(Runtime& runtime) : store_(std::make_unique<TweenStore>(runtime)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete TweenStore to
// delete it.
TweenManager::~TweenManager() = default;

Tween TweenManager::Move(Object& target, glm::vec3 to, float duration) {
  return store_->Move(target, to, duration);
}
Tween TweenManager::MoveLocal(Object& target, glm::vec3 to, float duration) {
  return store_->MoveLocal(target, to, duration);
}
Tween TweenManager::MoveAxis(Object& target, Axis axis, float to, float duration) {
  return store_->MoveAxis(target, axis, to, duration);
}
Tween TweenManager::MoveLocalAxis(Object& target, Axis axis, float to, float duration) {
  return store_->MoveLocalAxis(target, axis, to, duration);
}
Tween TweenManager::RotateLocal(Object& target, glm::vec3 degrees, float duration) {
  return store_->RotateLocal(target, degrees, duration);
}
Tween TweenManager::Scale(Object& target, glm::vec3 to, float duration) {
  return store_->Scale(target, to, duration);
}
Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter,
                          Object* target) {
  // The setter is moved along, which spares a copy of whatever it has captured.
  return store_->Value(from, to, duration, std::move(setter), target);
}
TweenSequence TweenManager::Sequence(Object* target) {
  return store_->Sequence(target);
}
void TweenManager::KillAll(Object& target) {
  store_->KillAll(target);
}
size_t TweenManager::Count() const {
  return store_->Count();
}
void TweenManager::Update(double gameSeconds) {
  store_->Update(gameSeconds);
}

}  // namespace didud
