#pragma once
// Writes what the player does as a scenario script (didud --record FILE): every key, finger,
// stick movement and focus step the window feeds, with the frames between them counted, so
// that `didud --script FILE` plays the run again and reaches the same state dump. The run must
// step 1/60 s frames for that. The file is written as the run goes: a crash keeps all of it up
// to the last second.

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/frame_system.h"
#include "engine/device/device.h"
#include "engine/input/input.h"

namespace didud {
class PrefsStore;
}  // namespace didud

namespace didud::app {

class InputRecorder final : public InputObserver, public FrameSystem {
 public:
  /// The run begins in `scene` with `seed`, on the device's date `today`, from the saved
  /// `progress` as it stands now (the script sets it up the same before it plays).
  InputRecorder(const std::string& file, const std::string& scene, uint64_t seed, LocalDate today,
                const PrefsStore& progress);
  /// Writes the frames counted since the last input.
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  bool IsOpen() const { return static_cast<bool>(out_); }

  void Fed(const FedInput& input) override;
  /// A frame has passed.
  void Draw() override;

 private:
  void WriteFrames();

  std::ofstream out_;
  long frames_ = 0;  // since the last line
};

}  // namespace didud::app
