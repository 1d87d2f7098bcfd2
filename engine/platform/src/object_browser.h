#pragma once
// The F2 object browser of the developer overlay: the live object tree and, for the object
// picked in it, its transform and every registered field of its components, read through
// the field registry. Fields can be changed while the game is paused; the object browser has a
// switch of its own that pauses it. Drawn inside the overlay's ImGui frame.

#include "engine/core/handle.h"

namespace didud {

class Object;
class Runtime;

class ObjectBrowser {
 public:
  explicit ObjectBrowser(Runtime& runtime) : runtime_(runtime) {}
  void Draw();

 private:
  void DrawTree(Object& object);
  void DrawSelected(Object& object, bool editable);
  void SetPaused(bool paused);

  Runtime& runtime_;
  Weak<Object> selected_;
  double scaleBeforePause_ = 1;
  bool pausedHere_ = false;
};

}  // namespace didud
