#pragma once
// Private to engine/tween: reading a motion's start from its object and writing a frame's
// value back. Inline, because the per-frame loop writes through WriteMotion.

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "tween_store.h"

namespace didud::detail {

/// The kind replacement goes by: 0 position, 1 rotation, 2 scale; -1 replaces nothing.
inline int ChannelOf(TweenWrite write) {
  switch (write) {
    case TweenWrite::LocalEuler:
      return 1;
    case TweenWrite::LocalScale:
      return 2;
    case TweenWrite::Value:
    case TweenWrite::Sequence:
      return -1;
    default:
      return 0;
  }
}

inline bool IsSingle(TweenWrite write) {
  return write != TweenWrite::Position && write != TweenWrite::LocalPosition &&
         write != TweenWrite::LocalEuler && write != TweenWrite::LocalScale;
}

/// Exact at both ends: from + (to - from) * 1 is not always `to` in floating point.
inline glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float f) {
  if (f == 1.0f) return to;
  if (f == 0.0f) return from;
  return from + (to - from) * f;
}

/// Degrees from `from` to `to` the shorter way round, in [-180, 180).
inline float ShortestTurn(float from, float to) {
  float d = std::fmod(to - from + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

/// Takes a motion's start from its object (a value motion keeps the `from` it was given)
/// and turns a rotation's target into the nearest equivalent angles. The local kinds read
/// only the object's transform entry, `local`.
inline void StartAndEnd(TweenWrite write, const Object* object, const TransformEntry* local,
                        glm::vec3& from, glm::vec3& to) {
  switch (write) {
    case TweenWrite::Position:
      from = object->Position();
      break;
    case TweenWrite::LocalPosition:
      from = local->localPosition;
      break;
    case TweenWrite::X:
    case TweenWrite::Y:
    case TweenWrite::Z:
      from = {object->Position()[static_cast<int>(write) - static_cast<int>(TweenWrite::X)], 0, 0};
      break;
    case TweenWrite::LocalX:
    case TweenWrite::LocalY:
    case TweenWrite::LocalZ:
      from = {local->localPosition[static_cast<int>(write) - static_cast<int>(TweenWrite::LocalX)],
              0, 0};
      break;
    case TweenWrite::LocalEuler:
      from = QuatToEuler(local->localRotation);
      for (int i = 0; i < 3; ++i) to[i] = from[i] + ShortestTurn(from[i], to[i]);
      break;
    case TweenWrite::LocalScale:
      from = local->localScale;
      break;
    case TweenWrite::Value:
    case TweenWrite::Sequence:
      break;
  }
}

/// Units (or degrees) from start to end, for speed-based motions.
inline float Distance(TweenWrite write, glm::vec3 from, glm::vec3 to) {
  return IsSingle(write) ? std::fabs(to.x - from.x) : glm::length(to - from);
}

/// `p` with one axis replaced. Selects rather than p[axis] = value: an indexed store makes
/// the vector go through memory, and reading it back stalls the per-frame loop.
inline glm::vec3 WithAxis(glm::vec3 p, int axis, float value) {
  return {axis == 0 ? value : p.x, axis == 1 ? value : p.y, axis == 2 ? value : p.z};
}

/// Writes a frame's value of a motion that moves its object (not a value motion): the
/// local kinds straight into its transform entry.
inline void WriteObject(TweenWrite write, Object* object, TransformEntry& transform, glm::vec3 v) {
  switch (write) {
    case TweenWrite::Position:
      object->SetPosition(v);
      break;
    case TweenWrite::LocalPosition:
      transform.localPosition = v;
      break;
    case TweenWrite::X:
    case TweenWrite::Y:
    case TweenWrite::Z:
      object->SetPosition(WithAxis(object->Position(),
                                   static_cast<int>(write) - static_cast<int>(TweenWrite::X), v.x));
      break;
    case TweenWrite::LocalX:
    case TweenWrite::LocalY:
    case TweenWrite::LocalZ:
      transform.localPosition =
          WithAxis(transform.localPosition,
                   static_cast<int>(write) - static_cast<int>(TweenWrite::LocalX), v.x);
      break;
    case TweenWrite::LocalEuler:
      transform.localRotation = EulerToQuat(v);
      break;
    case TweenWrite::LocalScale:
      transform.localScale = v;
      break;
    case TweenWrite::Value:
    case TweenWrite::Sequence:
      break;
  }
}

inline void WriteMotion(TweenWrite write, Object* object, TransformEntry* local, glm::vec3 v,
                        const std::function<void(float)>& setter) {
  if (write == TweenWrite::Value) {
    if (setter) setter(v.x);
  } else {
    WriteObject(write, object, *local, v);
  }
}

}  // namespace didud::detail
