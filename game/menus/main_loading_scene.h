#pragma once
// The start-up scene's splash: shown while the game starts, it opens the main menu after
// 3 seconds.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class MainLoadingScene : public Component {
 public:
  static constexpr const char* kTypeName = "MainLoadingScene";

  /// How long the splash stays, in game seconds.
  static constexpr double kSplashSeconds = 3.0;

  void OnStart() override;

 private:
  Routine LoadScene();
};

}  // namespace didud
