#pragma once
// The monkey's hands: everything it does to the game, done the way a player's device would do
// it (fingers and keys fed to the input, frames stepped), and written down at once as the
// scenario lines that do the same, so a run can be played again with didud --script.

#include <cstdint>
#include <fstream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/fwd.h"

namespace didud {
class EngineRuntime;
}  // namespace didud

namespace didud::monkey {

class Hands {
 public:
  /// Writes the script to `file` (none when empty); the run begins in `scene` with `seed`.
  Hands(EngineRuntime& runtime, const std::string& file, const std::string& scene, uint64_t seed);
  ~Hands();
  Hands(const Hands&) = delete;
  Hands& operator=(const Hands&) = delete;

  EngineRuntime& Runtime() { return runtime_; }

  void Frames(int count);
  /// A finger down and up at a point, a frame apart, then `after` frames.
  void Tap(glm::vec2 point, int after = 1);
  /// Taps the object where it shows on top; false, doing nothing, when it shows nowhere.
  bool TapObject(const Object& object, int after = 1);
  /// A finger from one point to another over `frames` frames.
  void Drag(glm::vec2 from, glm::vec2 to, int frames);
  /// A key held for `frames` frames.
  void Key(const std::string& name, int frames);
  /// Any other scenario line (a coin grant, the ad network's answers, the disk), played now.
  /// False when it does not play (the line names something that is not there).
  bool Line(const std::string& line);
  /// A comment in the script.
  void Note(const std::string& text);

  long FramesStepped() const { return frames_; }

 private:
  void Write(const std::string& line);
  void WriteFrames();

  EngineRuntime& runtime_;
  std::ofstream out_;
  long pendingFrames_ = 0;  // stepped, not yet written
  long frames_ = 0;
};

/// Where `object` shows on top of everything else, for a tap; false when nowhere.
bool WhereItShows(EngineRuntime& runtime, const Object& object, glm::vec2& point);

}  // namespace didud::monkey
