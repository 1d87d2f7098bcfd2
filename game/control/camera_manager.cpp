/*
 * Gathers the follow settings on its own object once, when the scene starts, then hands the
 * enabled flag from one to the next on each press of "c" or call to SwitchCamera.
 */
#include "game/control/camera_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/control/cam_smooth_follow_script.h"

namespace didud {

namespace {
constexpr int kCameraCount = 3;
}  // namespace

void CameraManager::Describe(TypeBuilder<CameraManager>& type) {
  type.State("cams", &CameraManager::cams)
      .State("camNum", &CameraManager::camNum)
      .Method("SwitchCamera", &CameraManager::SwitchCamera);
}

void CameraManager::OnStart() {
  cams.clear();
  for (const auto& component : Owner().Components())
    if (auto* follow = dynamic_cast<CamSmoothFollowScript*>(component.get()))
      cams.emplace_back(follow);
  if (cams.size() < kCameraCount)
    GetRuntime().Log().Error(
        "{}: CameraManager: {} follow settings, fewer than {}; the switch is off", Owner().Path(),
        cams.size(), kCameraCount);
}

void CameraManager::OnUpdate() {
  if (GetRuntime().Input().GetKeyDown("c")) SwitchCamera();
}

// Nothing here enables the entry camNum starts on, so the scene has to begin with the first
// setting enabled. A fourth setting would be collected but not reached, since 2 wraps to 0.
void CameraManager::SwitchCamera() {
  if (cams.size() < kCameraCount) return;
  // The old setting goes off before the next comes on, so two of them do not place the camera
  // together.
  if (CamSmoothFollowScript* current = cams[static_cast<size_t>(camNum)].Get())
    current->SetEnabled(false);
  camNum = camNum < kCameraCount - 1 ? camNum + 1 : 0;
  if (CamSmoothFollowScript* next = cams[static_cast<size_t>(camNum)].Get()) next->SetEnabled(true);
}

}  // namespace didud
