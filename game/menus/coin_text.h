#pragma once
// How a coin balance reads on screen: a whole number with thousands separators, 12,345.

#include <string>

namespace didud {

std::string CoinText(int coins);

}  // namespace didud
