#pragma once
// Where the system keeps the font the UI's text is drawn in.

#include <string>

namespace didud {

/// The bold sans-serif the system's font configuration (fontconfig) picks, else DejaVu Sans
/// Bold or DejaVu Sans where the usual systems keep them; empty when there is none of these.
std::string SystemUiFontPath();

}  // namespace didud
