/*
 * Turns script text into a tree of commands: each line is split into words, checked against the
 * command table and appended to the innermost open block. A stack of pointers to command lists
 * tracks the nesting, with a parallel stack of line numbers for error messages. Parsing stops at
 * the first mistake.
 */
#include "app/scenario/script.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "app/scenario/command_table.h"

namespace didud::scenario {

bool Tokenize(const std::string& line, std::vector<Word>& words, std::string& error) {
  words.clear();
  Word word;
  bool inWord = false;
  bool inQuotes = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuotes) {
      // A backslash escapes only a quote or another backslash; before anything else it stays in
      // the text, so "a\b" keeps all three characters.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word.text += line[++i];
      } else if (c == '"') {
        inQuotes = false;
      } else {
        word.text += c;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      word = {};
      inWord = false;
      continue;
    }
    if (c == '"') {
      // Only a word that opens with a quote counts as quoted. Quotes do not end a word, so "Free
      // Coins"[4] is the single word Free Coins[4], and "" still gives an empty word.
      if (!inWord) word.quoted = true;
      inQuotes = true;
      inWord = true;
      continue;
    }
    word.text += c;
    inWord = true;
  }
  if (inQuotes) {
    error = "a quoted string is not closed";
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

bool ParseScript(const std::string& file, const std::string& text, Script& script,
                 std::string& error) {
  script = {file, {}};
  const CommandTable& table = ScenarioCommands();
  // The commands being filled: the script's own list, then each open block's body.
  std::vector<std::vector<Command>*> open{&script.commands};
  std::vector<int> openLines;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                            : text);
  std::string line;
  int number = 0;
  auto fail = [&](int at, const std::string& what) {
    error = file + ":" + std::to_string(at) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    Command command;
    command.line = number;
    std::string problem;
    if (!Tokenize(line, command.words, problem)) return fail(number, problem);
    // Handled ahead of the table check, since `end` closes a list and never becomes a command
    // itself.
    if (command.Name() == "end") {
      if (command.ArgCount() != 0) return fail(number, "usage: end");
      if (open.size() == 1) return fail(number, "\"end\" without a \"repeat\"");
      open.pop_back();
      openLines.pop_back();
      continue;
    }
    problem = table.CheckLine(command.words);
    if (!problem.empty()) return fail(number, problem);
    open.back()->push_back(std::move(command));
    if (table.FindCommand(open.back()->back().Name())->opensBlock) {
      // Tested before the new block is pushed: with 100 blocks open, the next one is refused.
      if (openLines.size() == kMostNestedBlocks)
        return fail(number, "blocks nest more than " + std::to_string(kMostNestedBlocks) + " deep");
      // This pointer into a vector element stays valid because the enclosing list gets no further
      // commands until the matching `end` pops it; appending to that list sooner could move the
      // element.
      open.push_back(&open.back()->back().body);
      openLines.push_back(number);
    }
  }
  if (open.size() > 1) return fail(openLines.back(), "\"repeat\" without an \"end\"");
  return true;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
  std::error_code status;
  // The error_code overload does not throw, so a missing path falls through to the open check
  // below.
  if (std::filesystem::is_directory(path, status)) {
    error = path + ": a folder, not a script";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad()) {
    error = path + ": cannot read the script";
    return false;
  }
  return ParseScript(path, text, script, error);
}

}  // namespace didud::scenario
