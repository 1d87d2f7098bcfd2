#include "game/menus/coin_text.h"

#include <cstdlib>

namespace didud {

std::string CoinText(int coins) {
  // Through a long long: the magnitude of the smallest int does not fit an int.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(coins)));
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return coins < 0 ? "-" + digits : digits;
}

}  // namespace didud
