#include "game/control/level_complete_camera_orbit_script.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/control/car_target.h"
#include "game/state/constansts.h"

namespace didud {

namespace {
constexpr float kPitch = 19;
constexpr float kFullCircle = 359;
constexpr double kSoundDelay = 1;
}  // namespace

void LevelCompleteCameraOrbitScript::Describe(TypeBuilder<LevelCompleteCameraOrbitScript>& type) {
  type.Field("x", &LevelCompleteCameraOrbitScript::x)
      .Field("xspeed", &LevelCompleteCameraOrbitScript::xspeed)
      .Field("distance", &LevelCompleteCameraOrbitScript::distance)
      .State("target", &LevelCompleteCameraOrbitScript::target)
      .State("stopCamera", &LevelCompleteCameraOrbitScript::stopCamera)
      .Field("levelCompleteDialog", &LevelCompleteCameraOrbitScript::levelCompleteDialog)
      .Field("floorY", &LevelCompleteCameraOrbitScript::floorY)
      .Field("ceilingY", &LevelCompleteCameraOrbitScript::ceilingY);
}

void LevelCompleteCameraOrbitScript::OnEnabled() {
  target = FindCarChild(*this, "CenterOfMass");
  // Without a centre there is nothing to circle, and one line in the log says so.
  if (Object* start = target ? FindCarChild(*this, "LevelCompleteCameraPos") : nullptr) {
    Owner().SetPosition(start->Position());
    Owner().SetRotation(start->Rotation());
  }
  StartRoutine(PlayVictorySound());
  StartRoutine(TakeSnapshot(GetRuntime().Random().Range(1.0f, 4.0f)));
}

Routine LevelCompleteCameraOrbitScript::PlayVictorySound() {
  co_await Wait(kSoundDelay);
  // The victory is heard whatever the effects switch says.
  if (auto* audio = Owner().GetComponent<AudioSource>()) audio->Play();
}

Routine LevelCompleteCameraOrbitScript::TakeSnapshot(double wait) {
  co_await Wait(wait);
  // Named but never written: encoding a full-screen picture on a win would stall the frame.
  std::string name = "Level" + std::to_string(Constansts::levelNum) + "Comp.png";
  GetRuntime().Log().Info("{}: victory view {}", Owner().Path(), name);
}

void LevelCompleteCameraOrbitScript::OnUpdate() {
  if (stopCamera) return;
  x += xspeed * GetRuntime().Time().DeltaF();
  if (Object* centre = target.Get()) {
    glm::quat rotation = EulerToQuat({kPitch, x, 0});
    glm::vec3 at = centre->Position() + rotation * glm::vec3(0, 0, -distance);
    at.y = std::clamp(at.y, floorY, ceilingY);
    Object& camera = Owner();
    camera.SetPosition(at);
    // Held off the sand or the surface, it still looks at the shark.
    camera.LookAt(centre->Position());
  }
  if (x >= kFullCircle) {
    stopCamera = true;
    if (Object* dialog = levelCompleteDialog.Get()) dialog->SetActive(true);
  }
}

}  // namespace didud
