#pragma once
// Audio clips, players and the global pause.

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/fwd.h"

namespace didud {

class AudioSystem {
 public:
  AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
      : runtime_(runtime), backend_(std::move(backend)) {}

 private:
  [[maybe_unused]] Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
};

/// Registers this folder's component types.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace didud
