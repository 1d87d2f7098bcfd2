#pragma once
// The HUD's and the loading screen's bars: a back, a bordered pill, and a fill that lies in
// its hollow. The pictures are drawn to it and the scenes place the fill by it.

namespace didud::tools {

/// How far in from each edge of a bar's back its hollow begins: the border's width and
/// the margin outside it.
inline constexpr int kBarHollowInset = 6;

}  // namespace didud::tools
