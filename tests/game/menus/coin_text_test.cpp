// A balance reads with thousands separators, whatever its size or sign.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "game/menus/coin_text.h"

namespace didud {
namespace {

TEST(CoinTextTest, GroupsThousands) {
  struct Case {
    int coins;
    const char* text;
  };
  for (Case c :
       {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
        Case{1234567, "1,234,567"}, Case{-1820, "-1,820"}, Case{INT_MIN, "-2,147,483,648"}})
    EXPECT_EQ(CoinText(c.coins), c.text) << c.coins;
}

}  // namespace
}  // namespace didud
