#pragma once
// What each shark costs on the shark screen, by shark index (0..6): the first is free.
// The picture generator draws the price tags from the same table.

#include <array>

namespace didud {

inline constexpr std::array<int, 7> kDidudPrices{0, 1820, 1940, 2020, 2800, 3200, 4000};

}  // namespace didud
