#pragma once
// Where the game keeps what it writes.

#include <string>

namespace didud {

/// $DIDUD_DATA_DIR, else $XDG_DATA_HOME/didud, else ~/.local/share/didud.
std::string DefaultDataDir();

}  // namespace didud
