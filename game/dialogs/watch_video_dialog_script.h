#pragma once
// The continue offer, shown when a level is lost: Yes plays a rewarded video, and when it
// has been watched to the end the shark (the object tagged "Car") is told to carry on;
// Not now, or the video reported as not paid out, slides the offer away and opens the
// level-failed dialog. It is offered once a play: a second loss goes straight to the
// failed dialog, and once that has shown a later loss opens nothing more.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdsManager;

class WatchVideoDialogScript : public Component {
 public:
  static constexpr const char* kTypeName = "WatchVideoDialogScript";
  static void Describe(TypeBuilder<WatchVideoDialogScript>& type);

  Weak<Object> dialog;             ///< the sliding panel
  Weak<Object> levelFailedDialog;  ///< optional: opened when the offer is declined
  Weak<AdsManager> adsManager;     ///< looked up at the start

  // Run-time state, for this play of the level.
  bool offered = false;      ///< the offer has been shown
  bool failedShown = false;  ///< it has handed over to the failed dialog

  void YesClicked();
  /// Not now, and the facade's call for a video that did not pay out.
  void NotNowClicked();
  /// The end of the slide out.
  void HideDialog();
  /// The facade's call for a video watched to the end.
  void CallBackMethod();

  void OnEnabled() override;
  void OnStart() override;
};

}  // namespace didud
