#include "app/scenario/script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace didud::scenario {

bool Tokenize(const std::string& line, std::vector<Word>& words, std::string& error) {
  words.clear();
  Word word;
  bool inWord = false;
  bool inQuotes = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuotes) {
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

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size();
}

namespace {

bool IsNumber(const Word& word) {
  double ignored;
  return ParseNumber(word.text, ignored);
}

bool IsWholeNumber(const Word& word) {
  double value;
  return ParseNumber(word.text, value) && value == static_cast<long long>(value) && value >= 0;
}

bool IsBool(const Word& word) {
  return word.text == "true" || word.text == "false";
}

std::string Count(const std::vector<Word>& words, size_t first, size_t least, size_t most,
                  const char* usage) {
  size_t args = words.size() - first;
  if (args < least || args > most) return std::string("usage: ") + usage;
  return "";
}

}  // namespace

std::string CheckExpectation(const std::vector<Word>& w, size_t first) {
  if (w.size() <= first) return "an expectation is missing";
  const std::string& kind = w[first].text;
  size_t a = first + 1;  // first argument of the expectation
  auto count = [&](size_t least, size_t most, const char* usage) {
    return Count(w, a, least, most, usage);
  };
  std::string problem;
  if (kind == "scene") return count(1, 1, "expect scene NAME");
  if (kind == "pref") {
    if (!(problem = count(2, 2, "expect pref KEY VALUE|absent")).empty()) return problem;
    return w[a + 1].text == "absent" || IsNumber(w[a + 1]) ? ""
                                                           : "a pref VALUE is a number or absent";
  }
  if (kind == "active" || kind == "active-self") {
    if (!(problem = count(2, 2, "expect active REF true|false")).empty()) return problem;
    return IsBool(w[a + 1]) ? "" : "expected true or false";
  }
  if (kind == "text") return count(2, 2, "expect text REF \"TEXT\"");
  if (kind == "state") return count(2, 2, "expect state FIELD VALUE");
  if (kind == "timescale") {
    if (!(problem = count(1, 1, "expect timescale VALUE")).empty()) return problem;
    return IsNumber(w[a]) ? "" : "expected a number";
  }
  if (kind == "sound") {
    if (!(problem = count(1, 2, "expect sound CLIP [SINCE_SECONDS]")).empty()) return problem;
    return w.size() == a + 1 || IsNumber(w[a + 1]) ? "" : "SINCE_SECONDS is a number";
  }
  if (kind == "link") return count(1, 1, "expect link URL");
  if (kind == "field") {
    if (!(problem = count(3, 3, "expect field REF COMPONENT.FIELD VALUE")).empty()) return problem;
    return w[a + 1].text.find('.') == std::string::npos ? "expected COMPONENT.FIELD" : "";
  }
  if (kind == "count") {
    if (!(problem = count(2, 2, "expect count TAG N")).empty()) return problem;
    return IsWholeNumber(w[a + 1]) ? "" : "N is a whole number";
  }
  if (kind == "near") {
    if (!(problem = count(5, 5, "expect near REF X Y Z TOLERANCE")).empty()) return problem;
    for (size_t i = a + 1; i < a + 5; ++i)
      if (!IsNumber(w[i])) return "X Y Z TOLERANCE are numbers";
    return "";
  }
  return "unknown expectation \"" + kind + "\"";
}

std::string CheckCommand(const std::vector<Word>& w) {
  const std::string& name = w[0].text;
  auto count = [&](size_t least, size_t most, const char* usage) {
    return Count(w, 1, least, most, usage);
  };
  auto numbers = [&](size_t from, size_t to) -> std::string {
    for (size_t i = from; i <= to && i < w.size(); ++i)
      if (!IsNumber(w[i])) return "\"" + w[i].text + "\" is not a number";
    return "";
  };
  std::string problem;
  if (name == "wait")
    return !(problem = count(1, 1, "wait SECONDS")).empty() ? problem : numbers(1, 1);
  if (name == "frames") {
    if (!(problem = count(1, 1, "frames N")).empty()) return problem;
    return IsWholeNumber(w[1]) ? "" : "N is a whole number";
  }
  if (name == "until") return CheckExpectation(w, 1);
  if (name == "within") {
    if (w.size() < 2 || !IsNumber(w[1])) return "usage: within SECONDS EXPECTATION";
    return CheckExpectation(w, 2);
  }
  if (name == "expect") return CheckExpectation(w, 1);
  if (name == "click" || name == "down" || name == "up") return count(1, 1, "click|down|up REF");
  if (name == "key") return count(1, 1, "key NAME");
  if (name == "hold")
    return !(problem = count(2, 2, "hold NAME SECONDS")).empty() ? problem : numbers(2, 2);
  if (name == "joystick") {
    if (w.size() == 2 && w[1].text == "release") return "";
    return !(problem = count(2, 2, "joystick X Y | joystick release")).empty() ? problem
                                                                               : numbers(1, 2);
  }
  if (name == "touch-drag")
    return !(problem = count(5, 5, "touch-drag X0 Y0 X1 Y1 SECONDS")).empty() ? problem
                                                                              : numbers(1, 5);
  if (name == "load") return count(1, 1, "load SCENE");
  if (name == "set-state") return count(2, 2, "set-state FIELD VALUE");
  if (name == "set-pref") {
    if (!(problem = count(2, 2, "set-pref KEY VALUE")).empty()) return problem;
    return IsNumber(w[2]) ? "" : "a pref VALUE is a number";
  }
  if (name == "del-pref") return count(1, 1, "del-pref KEY");
  if (name == "date") {
    if (!(problem = count(1, 1, "date YYYY-MM-DD")).empty()) return problem;
    int y, m, d;
    char extra;
    return std::sscanf(w[1].text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) == 3 && m >= 1 &&
                   m <= 12 && d >= 1 && d <= 31
               ? ""
               : "expected a date YYYY-MM-DD";
  }
  if (name == "ads") {
    if (!(problem = count(1, 1, "ads fill|nofill|offline")).empty()) return problem;
    const std::string& mode = w[1].text;
    return mode == "fill" || mode == "nofill" || mode == "offline"
               ? ""
               : "usage: ads fill|nofill|offline";
  }
  if (name == "disk") {
    if (!(problem = count(1, 1, "disk full|ok")).empty()) return problem;
    return w[1].text == "full" || w[1].text == "ok" ? "" : "usage: disk full|ok";
  }
  if (name == "teleport") return count(2, 2, "teleport REF REF2");
  if (name == "place")
    return !(problem = count(4, 4, "place REF X Y Z")).empty() ? problem : numbers(2, 4);
  if (name == "send") return count(2, 3, "send REF MESSAGE [ARG]");
  if (name == "dump" || name == "screenshot") return count(1, 1, "dump|screenshot FILE");
  if (name == "log") return count(1, 100, "log TEXT");
  if (name == "repeat") {
    if (!(problem = count(1, 1, "repeat N")).empty()) return problem;
    return IsWholeNumber(w[1]) ? "" : "N is a whole number";
  }
  if (name == "end") return count(0, 0, "end");
  return "unknown command \"" + name + "\"";
}

bool ParseScript(const std::string& file, const std::string& text, Script& script,
                 std::string& error) {
  script = {file, {}};
  // The commands being filled: the script's own list, then each open repeat's body.
  std::vector<std::vector<Command>*> open{&script.commands};
  std::vector<int> openLines;
  std::istringstream lines(text);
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
    problem = CheckCommand(command.words);
    if (!problem.empty()) return fail(number, problem);
    if (command.Name() == "end") {
      if (open.size() == 1) return fail(number, "\"end\" without a \"repeat\"");
      open.pop_back();
      openLines.pop_back();
      continue;
    }
    open.back()->push_back(std::move(command));
    Command& added = open.back()->back();
    if (added.Name() == "repeat") {
      added.repeat = std::stoi(added.Arg(0).text);
      open.push_back(&added.body);
      openLines.push_back(number);
    }
  }
  if (open.size() > 1) return fail(openLines.back(), "\"repeat\" without an \"end\"");
  return true;
}

}  // namespace didud::scenario
