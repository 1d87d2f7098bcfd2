#pragma once
// Sets up the one gameplay scene for the level and shark in Constansts: the shark, the
// level's content group, the title card, the sounds. It hands over from the card to the
// briefing (or straight to the controls in the free mode), turns the back key into pause
// and resume, and plays the time-up sequence when the countdown runs out.

#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;
class Image;
class RectTransform;
class Text;

class LevelManagerScript : public Component {
 public:
  static constexpr const char* kTypeName = "LevelManagerScript";
  static void Describe(TypeBuilder<LevelManagerScript>& type);

  Weak<Object> sharks;  ///< one child per shark, in the selection screen's order
  Weak<Object> sheet;   ///< the title card
  Weak<Image> levelText;
  /// Title pictures by level number - 1; the 11th is the free mode's.
  std::vector<PictureRef> levelTextImages;
  Weak<Text> objText;
  Weak<Object> objDialog;
  Weak<Object> pauseDialog;
  Weak<Object> gameUI;
  Weak<Object> joyStick;
  Weak<Object> timeUpImage;
  Weak<Object> levelFailDialog;
  Weak<Object> progressBarObj;  ///< the cage bar of level 1
  Weak<Object> freeMode;
  Weak<AudioSource> oceanAmbientSound;
  Weak<Object> timeObj;
  Weak<RectTransform> cameraBtn;
  Weak<RectTransform> swimButton;  ///< kept for the scene; nothing here moves it
  Weak<RectTransform> attackButton;

  /// The countdown ran out: time-up picture for 1.25 s, then the level-failed dialog.
  void LevelFailed();

  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine HideSheet();
  Routine ShowLevelFail();
  /// The object of a reference the scene must set; logs and gives null when it is empty.
  Object* Need(const Weak<Object>& ref, const char* field) const;
};

}  // namespace didud
