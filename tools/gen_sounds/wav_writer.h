#pragma once
// 16-bit PCM mono WAV at the synth's rate, the one format every backend of the game plays.

#include <string>

#include "tools/gen_sounds/synth.h"

namespace didud::tools {

/// Samples beyond ±1 are clamped; false with `error` naming the file when it cannot be
/// written.
bool WriteWav(const std::string& path, const Samples& samples, std::string& error);

}  // namespace didud::tools
