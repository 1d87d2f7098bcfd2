#pragma once
// Where the system keeps the font the UI's text is drawn in.

#include <string>

namespace didud {

/// DejaVu Sans Bold, else DejaVu Sans, from the system's fonts; empty when neither is there.
std::string SystemUiFontPath();

}  // namespace didud
