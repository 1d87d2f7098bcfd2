#pragma once
// Easing curves for motions: a fraction of a motion's time in, a fraction of its way out.
// The curves are tweeny's; these wrappers pin both ends exactly, because a curve that
// stops at 0.999 leaves a panel a pixel short of where the layout put it.

#include <cstddef>
#include <cstdint>

namespace didud {

enum class Ease : uint8_t { Linear, OutExpo, OutBack, InBack, InSine, OutSine, InOutSine };
inline constexpr int kEaseCount = 7;

/// The eased fraction for a time fraction `t` (clamped to 0..1): exactly 0 at 0 and exactly
/// 1 at 1; the back curves leave 0..1 in between.
float EaseValue(Ease ease, float t);

/// EaseValue for `count` fractions at once (the per-frame path; vectorised). `out` may be `t`.
void EaseBatch(Ease ease, const float* t, float* out, size_t count);

/// "OutExpo", for log lines and test names.
const char* EaseName(Ease ease);

}  // namespace didud
