/*
 * Ties a scope's lifetime to the UI system's focus navigator: it is added on creation, reported as
 * opened at each enable, and removed on destruction.
 */
#include "engine/ui/focus_scope.h"

#include "engine/core/runtime.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/ui_system.h"

namespace didud {

void FocusScope::Describe(TypeBuilder<FocusScope>& type) {
  type.Field("mainButton", &FocusScope::mainButton).Field("onBack", &FocusScope::onBack);
}

void FocusScope::OnCreated() {
  GetRuntime().Ui().Focus().Add(*this);
}

void FocusScope::OnEnabled() {
  GetRuntime().Ui().Focus().Opened(*this);
}

void FocusScope::OnDestroyed() {
  GetRuntime().Ui().Focus().Remove(*this);
}

}  // namespace didud
