#pragma once
// Game time: each frame's real step is clamped to 1/3 s and multiplied by the time
// scale. Physics runs in fixed 0.02 s steps of game time, accumulated across frames.
// Clocks are double: at a time scale of 0.00005 a frame is under a microsecond.

#include <cstdint>

namespace didud {

class GameClock {
 public:
  static constexpr double kMaxRealStep = 1.0 / 3.0;
  static constexpr double kFixedStep = 0.02;

  /// Starts a frame of `realSeconds` (clamped); returns the number of fixed physics
  /// steps that fall due in it.
  int Advance(double realSeconds);

  double Delta() const { return delta_; }  ///< game seconds of this frame
  float DeltaF() const { return static_cast<float>(delta_); }
  double RealDelta() const { return realDelta_; }
  double Now() const { return now_; }          ///< game seconds since start
  double RealNow() const { return realNow_; }  ///< clamped real seconds since start
  double FixedDelta() const { return kFixedStep; }
  uint64_t Frame() const { return frame_; }

  double Scale() const { return scale_; }
  /// Takes effect from the next frame's step; negative values count as 0.
  void SetScale(double scale) { scale_ = scale < 0 ? 0 : scale; }

 private:
  double scale_ = 1;
  double delta_ = 0;
  double realDelta_ = 0;
  double now_ = 0;
  double realNow_ = 0;
  double fixedAccumulator_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace didud
