#pragma once
// The countdown of a challenge level, on the scene object "Time". It shows the level's
// time limit, runs from the shark's first swim ("StartTimer"), and when it runs out marks
// the level failed and has the level manager play the time-up sequence.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class LevelManagerScript;
class Text;

class TimeScript : public Component {
 public:
  static constexpr const char* kTypeName = "TimeScript";
  static void Describe(TypeBuilder<TimeScript>& type);

  Weak<Text> timeText;
  /// Seconds left; the level-complete dialog rates the player by it.
  float gameTime = 0;
  Weak<LevelManagerScript> levelManager;
  bool start = false;

  /// Starts the countdown; again, it changes nothing.
  void StartTimer();

  /// "MM:SS", both floored and at least two digits: 119.98 -> "01:59".
  static std::string FormatTime(float seconds);

  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowTime();
};

}  // namespace didud
