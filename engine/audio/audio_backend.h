#pragma once
// Where sound goes: SDL2_mixer in the window, a recording log headless.

namespace didud {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
};

}  // namespace didud
