#include "engine/tween/ease.h"

// tweeny's headers use fixed-width integers without including <cstdint> (GCC 12 objects).
#include <cstdint>

#include <tweeny/easing.h>

// This file is built with -ffast-math (see CMakeLists.txt) so that the batch loops call the
// C library's vector sinf/cosf/powf: six times faster, and every frame runs them for every
// motion. The inputs are clamped first, so the finite-only assumption holds.

namespace didud {

namespace {

using Curves = tweeny::easing;

template <class Curve>
inline float Pinned(float t) {
  float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  float v = Curve::run(c, 0.0f, 1.0f);
  // Selects, not branches around the call, so the loop stays vectorisable.
  v = c >= 1.0f ? 1.0f : v;
  return c <= 0.0f ? 0.0f : v;
}

template <class Curve>
void Batch(const float* t, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = Pinned<Curve>(t[i]);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return Pinned<Curves::linearEasing>(t);
    case Ease::OutExpo:
      return Pinned<Curves::exponentialOutEasing>(t);
    case Ease::OutBack:
      return Pinned<Curves::backOutEasing>(t);
    case Ease::InBack:
      return Pinned<Curves::backInEasing>(t);
    case Ease::InSine:
      return Pinned<Curves::sinusoidalInEasing>(t);
    case Ease::OutSine:
      return Pinned<Curves::sinusoidalOutEasing>(t);
    case Ease::InOutSine:
      return Pinned<Curves::sinusoidalInOutEasing>(t);
  }
  return Pinned<Curves::linearEasing>(t);
}

void EaseBatch(Ease ease, const float* t, float* out, size_t count) {
  switch (ease) {
    case Ease::Linear:
      return Batch<Curves::linearEasing>(t, out, count);
    case Ease::OutExpo:
      return Batch<Curves::exponentialOutEasing>(t, out, count);
    case Ease::OutBack:
      return Batch<Curves::backOutEasing>(t, out, count);
    case Ease::InBack:
      return Batch<Curves::backInEasing>(t, out, count);
    case Ease::InSine:
      return Batch<Curves::sinusoidalInEasing>(t, out, count);
    case Ease::OutSine:
      return Batch<Curves::sinusoidalOutEasing>(t, out, count);
    case Ease::InOutSine:
      return Batch<Curves::sinusoidalInOutEasing>(t, out, count);
  }
  Batch<Curves::linearEasing>(t, out, count);
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InBack:
      return "InBack";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
  }
  return "?";
}

}  // namespace didud
