#pragma once
// On the player's shark: what the continue offer's watched video pays for. The message
// "ContinueFromCrash" puts the lost level back into play, once a play: the level no longer
// failed, 30 more seconds on the countdown, the time-up picture gone and the play controls
// back; after a lost fight the shark is also turned upright with its health refilled and
// the losing banner hidden. The shark swims again, under the player's control.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class TimeScript;

class ContinueScript : public Component {
 public:
  static constexpr const char* kTypeName = "ContinueScript";
  static void Describe(TypeBuilder<ContinueScript>& type);

  Weak<TimeScript> timer;
  Weak<Object> gameUI;  ///< the play controls
  Weak<Object> timeUpImage;
  /// Seconds the countdown gets back.
  float extraTime = 30;
  /// Run-time state: play has been restored once this play.
  bool continued = false;

  void ContinueFromCrash();
};

}  // namespace didud
