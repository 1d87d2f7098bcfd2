#pragma once
// Level selection: one entry per challenge with its lock and its best stars; a level's
// button (or Play, for the level already chosen) starts it through the loading screen.
// Coming straight from a level it brings up the rate prompt after half a second.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdsManager;
class AudioSource;

class LevelSelectionScript : public Component {
 public:
  static constexpr const char* kTypeName = "LevelSelectionScript";
  static void Describe(TypeBuilder<LevelSelectionScript>& type);

  /// The best rating a level records.
  static constexpr int kMaxStars = 3;

  /// Child i is the entry of level i + 1, with the children "Lock" and "Stars".
  Weak<Object> levels;
  Weak<Object> rateDialog;
  Weak<AudioSource> buttonSound;
  // Run-time state.
  Weak<AdsManager> adsManager;

  void LevelClicked(int levelNum);
  void PlayClicked();
  void BackClicked();
  void CancelClicked();

  void OnCreated() override;
  void OnStart() override;

 private:
  void SetLevelStats();
  Routine ShowRateDialog();
  void Click() const;
};

}  // namespace didud
