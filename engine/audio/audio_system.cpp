/*
 * Leaves the registry untouched: registering audio types adds nothing here.
 */
#include "engine/audio/audio_system.h"

namespace didud {

void RegisterAudioTypes(TypeRegistry&) {}

}  // namespace didud
