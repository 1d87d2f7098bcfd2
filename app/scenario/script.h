#pragma once
// Scenario scripts: one command per line, arguments separated by spaces, "quoted
// strings" allowed, lines starting with # are comments, leading white space is ignored
// (so blocks may be indented), and `repeat N` ... `end` nests. Parsing checks every line
// against the command table before anything runs, so a malformed script never half-runs.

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
  std::vector<Command> body;  ///< the lines up to the matching `end`, for `repeat`

  const std::string& Name() const { return words[0].text; }
  size_t ArgCount() const { return words.size() - 1; }
  const Word& Arg(size_t i) const { return words[i + 1]; }
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

/// Blocks nest at most this deep: deeper is a mistake, and would overflow the stack.
inline constexpr size_t kMostNestedBlocks = 100;

/// Splits a line into words; false (with `error`) on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<Word>& words, std::string& error);

/// Parses and checks a whole script; on a mistake `error` reads "FILE:LINE: what". A
/// UTF-8 byte-order mark at the start is skipped.
bool ParseScript(const std::string& file, const std::string& text, Script& script,
                 std::string& error);

/// Reads and parses a script file; on a mistake (no such file, a folder) `error` names it.
bool LoadScript(const std::string& path, Script& script, std::string& error);

}  // namespace didud::scenario
