/*
 * Checks how scenario text becomes commands, without running any of them. Good text gives a tree
 * in which a repeat holds its block as its body and commands remember their line. Bad text must be
 * refused with an exact message that starts with the script's name and the line at fault. The
 * nesting limit and a leading byte order mark have tests of their own.
 */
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
  // The index touches the closing quote, so both join into one word, and that whole word counts as
  // quoted.
  EXPECT_EQ(click.Arg(0).text, "Free Coins[4]");
  EXPECT_TRUE(click.Arg(0).quoted);
  const Command& outer = script.commands[1];
  EXPECT_EQ(outer.Arg(0).text, "2");
  // The body holds the inner repeat and the expect; an "end" closes its block and leaves no
  // command behind.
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
      {"ads maybe\n",
       "s:1: usage: ads fill|nofill|offline|init-never|reward|close-early|fail-show"},
      {"ads video reward\n",
       "s:1: usage: ads fill|nofill|offline|init-never|reward|close-early|fail-show"},
      {"expect ad video shown\n", "s:1: expected banner, interstitial or rewarded"},
      {"expect ad banner up\n", "s:1: expected shown or hidden"},
      {"expect ad-requests rewarded -1\n",
       "s:1: \"-1\" is not a whole number from 0 to 2147483647"},
      {"expect field Timer delay 2\n", "s:1: expected COMPONENT.FIELD"},
      {"joystick 0.5\n", "s:1: usage: joystick X Y | joystick release"},
      // Numbers that would be undefined or wrong once converted to frames, counts or
      // saved values.
      {"wait inf\n", "s:1: \"inf\" is not a time from 0 to 35791394 s"},
      {"wait nan\n", "s:1: \"nan\" is not a time from 0 to 35791394 s"},
      {"wait -3\n", "s:1: \"-3\" is not a time from 0 to 35791394 s"},
      {"frames 1e12\n", "s:1: \"1e12\" is not a whole number from 0 to 2147483647"},
      {"within -1 scene Level\n", "s:1: \"-1\" is not a time from 0 to 35791394 s"},
      {"set-pref Coins 1.7\n", "s:1: \"1.7\" is not a whole number from -2147483648 to 2147483647"},
      {"set-pref Coins 2147483648\n",
       "s:1: \"2147483648\" is not a whole number from -2147483648 to 2147483647"},
      {"set-pref Coins 1e300\n",
       "s:1: \"1e300\" is not a whole number from -2147483648 to 2147483647"},
      {"repeat 99999999999\nend\n",
       "s:1: \"99999999999\" is not a whole number from 0 to 2147483647"},
      {"repeat 1e10\nend\n", "s:1: \"1e10\" is not a whole number from 0 to 2147483647"},
      {"until active \"Free Coins\"[x] true\n", "s:1: bad [index] in the reference Free Coins[x]"},
      {"within 2 text @ \"3\"\n", "s:1: the reference \"@\" names nothing"},
      {"hunt # 3 5\n", "s:1: nothing to hunt"},
      {"ram Diver close 5\n", "s:1: \"close\" is not a number"},
      {"expect at-least @TimeScript gameTime 18\n", "s:1: expected COMPONENT.FIELD"},
  };
  for (const Case& c : cases) {
    Script script;
    // Fresh for each row, so a message left by the row before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseScript("s", c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ScriptTest, BlocksNestAHundredDeepAndNoDeeper) {
  auto nested = [](size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "repeat 1\n";
    text += "wait 0\n";
    for (size_t i = 0; i < depth; ++i) text += "end\n";
    return text;
  };
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript("s", nested(kMostNestedBlocks), script, error)) << error;
  EXPECT_FALSE(ParseScript("s", nested(kMostNestedBlocks + 1), script, error));
  // The message spells the limit out, so changing kMostNestedBlocks means changing this text as
  // well.
  EXPECT_EQ(error, "s:101: blocks nest more than 100 deep");
  // What once overflowed the stack is refused at its 101st line.
  EXPECT_FALSE(ParseScript("s", nested(20000), script, error));
  // The same line as for 101 blocks: parsing gives up at the first block too deep, however many
  // follow.
  EXPECT_EQ(error, "s:101: blocks nest more than 100 deep");
}

TEST(ScriptTest, AByteOrderMarkIsSkipped) {
  Script script;
  std::string error;
  // The mark is the three bytes EF BB BF; left in place, they would become part of the first word.
  // A hex escape runs on through any hex digits after it, so it ends here only because "w" is not
  // one. A command starting with a to f, such as click, would need the literal split after the
  // mark.
  ASSERT_TRUE(ParseScript("s", "\xEF\xBB\xBFwait 1\n", script, error)) << error;
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0].Name(), "wait");
}

}  // namespace
}  // namespace didud::scenario
