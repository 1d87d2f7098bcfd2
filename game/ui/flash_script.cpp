#include "game/ui/flash_script.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"

namespace didud {

void FlashScript::Describe(TypeBuilder<FlashScript>& type) {
  type.Field("seconds", &FlashScript::seconds);
}

void FlashScript::OnCreated() {
  if (auto* image = Owner().GetComponent<Image>()) alpha_ = image->color.a;
}

void FlashScript::OnEnabled() {
  auto* image = Owner().GetComponent<Image>();
  if (!image) return;
  image->color.a = alpha_;
  Weak<Image> shown(image);
  Weak<Object> flash(&Owner());
  // A value motion on the flash's own object: it halts, and goes, with it. One left from
  // the last showing would finish early and switch this one off.
  fade_.Kill();
  fade_ = GetRuntime()
              .Tweens()
              .Value(
                  alpha_, 0.0f, seconds,
                  [shown](float a) {
                    if (Image* i = shown.Get()) i->color.a = a;
                  },
                  &Owner())
              .OnComplete([flash] {
                if (Object* o = flash.Get()) o->SetActive(false);
              });
}

}  // namespace didud
