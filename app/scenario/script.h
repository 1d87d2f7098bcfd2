#pragma once
// Scenario scripts: one command per line, arguments separated by spaces, "quoted
// strings" allowed, lines starting with # are comments, leading white space is ignored
// (so blocks may be indented), and `repeat N` ... `end` nests. Parsing checks every line
// before anything runs, so a malformed script never half-runs.

#include <string>
#include <vector>

namespace didud::scenario {

struct Word {
  std::string text;
  bool quoted = false;  ///< written in quotes: always a plain name or text
};

struct Command {
  int line = 0;               ///< 1-based line in the script file
  std::vector<Word> words;    ///< the command name first
  std::vector<Command> body;  ///< for `repeat`
  int repeat = 0;

  const std::string& Name() const { return words[0].text; }
  size_t ArgCount() const { return words.size() - 1; }
  const Word& Arg(size_t i) const { return words[i + 1]; }
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

/// Splits a line into words; false (with `error`) on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<Word>& words, std::string& error);

/// Parses and checks a whole script; on a mistake `error` reads "FILE:LINE: what".
bool ParseScript(const std::string& file, const std::string& text, Script& script,
                 std::string& error);

/// Checks one command's name and argument count and forms; "" when it is well formed.
/// `until` and `within` check the expectation they carry.
std::string CheckCommand(const std::vector<Word>& words);
std::string CheckExpectation(const std::vector<Word>& words, size_t first);

/// Reads a number the way scripts write them; false for anything else.
bool ParseNumber(const std::string& text, double& value);

}  // namespace didud::scenario
