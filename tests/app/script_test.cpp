#include "app/scenario/script.h"

#include <gtest/gtest.h>

namespace didud::scenario {
namespace {

TEST(ScriptTest, WordsQuotesCommentsAndNestedRepeats) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("s.scenario", R"(# a comment
click "Free Coins"[4]
    repeat 2
      repeat 3
        wait 0.5
      end
      expect text /Canvas/Label "EAT 60 FISH \"NOW\""
    end
key Escape
)",
                          script, error))
      << error;
  ASSERT_EQ(script.commands.size(), 3u);
  const Command& click = script.commands[0];
  EXPECT_EQ(click.line, 2);
  EXPECT_EQ(click.Arg(0).text, "Free Coins[4]");
  EXPECT_TRUE(click.Arg(0).quoted);
  const Command& outer = script.commands[1];
  EXPECT_EQ(outer.Arg(0).text, "2");
  ASSERT_EQ(outer.body.size(), 2u);
  EXPECT_EQ(outer.body[0].Arg(0).text, "3");
  EXPECT_EQ(outer.body[0].body[0].line, 5);
  EXPECT_EQ(outer.body[1].words.back().text, "EAT 60 FISH \"NOW\"");
  EXPECT_EQ(script.commands[2].line, 9);
}

TEST(ScriptTest, MalformedLinesAreNamedBeforeAnythingRuns) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait\n", "s:1: usage: wait SECONDS"},
      {"wait soon\n", "s:1: \"soon\" is not a time from 0 to 35791394 s"},
      {"frames 1.5\n", "s:1: \"1.5\" is not a whole number from 0 to 2147483647"},
      {"\n\nclik PlayButton\n", "s:3: unknown command \"clik\""},
      {"expect colour Sky blue\n", "s:1: unknown expectation \"colour\""},
      {"expect active PlayButton maybe\n", "s:1: \"maybe\" is not true or false"},
      {"expect pref Coins lots\n",
       "s:1: \"lots\" is not a whole number from -2147483648 to 2147483647"},
      {"until\n", "s:1: an expectation is missing"},
      {"within 2 scene\n", "s:1: usage: expect scene NAME"},
      {"expect text Label \"open\n", "s:1: a quoted string is not closed"},
      {"repeat 2\nwait 1\n", "s:1: \"repeat\" without an \"end\""},
      {"wait 1\nend\n", "s:2: \"end\" without a \"repeat\""},
      {"date 2026-13-01\n", "s:1: expected a date YYYY-MM-DD"},
      {"ads maybe\n", "s:1: usage: ads fill|nofill|offline"},
      {"expect field Timer delay 2\n", "s:1: expected COMPONENT.FIELD"},
      {"joystick 0.5\n", "s:1: usage: joystick X Y | joystick release"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript("s", c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace didud::scenario
