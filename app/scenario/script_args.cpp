/*
 * Checks and converts the words of a command. The Check functions return "" or a message and run
 * at parse time, so that the converters used during play can take their words as valid. Both sides
 * read numbers through the same parser and therefore agree on what a number is.
 */
#include "app/scenario/script_args.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace didud::scenario {

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // The end test refuses trailing characters such as "12abc", errno catches overflow, and isfinite
  // turns away "inf" and "nan", which strtod accepts.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

std::string CheckNumber(const Word& word) {
  double value;
  return ParseNumber(word.text, value) ? "" : "\"" + word.text + "\" is not a number";
}

std::string CheckSeconds(const Word& word) {
  double value;
  if (ParseNumber(word.text, value) && value >= 0 && value <= kMostSeconds) return "";
  return "\"" + word.text + "\" is not a time from 0 to " + std::to_string(kMostSeconds) + " s";
}

std::string CheckWhole(const Word& word, long long least, long long most) {
  double value;
  // Compared as doubles: both bounds are exact in a double, and 1e300 must not be cast.
  if (ParseNumber(word.text, value) && value == std::floor(value) &&
      value >= static_cast<double>(least) && value <= static_cast<double>(most))
    return "";
  return "\"" + word.text + "\" is not a whole number from " + std::to_string(least) + " to " +
         std::to_string(most);
}

std::string CheckBool(const Word& word) {
  return word.text == "true" || word.text == "false" ? ""
                                                     : "\"" + word.text + "\" is not true or false";
}

std::string FirstProblem(std::initializer_list<std::string> problems) {
  for (const std::string& problem : problems)
    if (!problem.empty()) return problem;
  return "";
}

// The parser's verdict is dropped, so call this only on words that have passed a check.
double Number(const Word& word) {
  double value = 0;
  ParseNumber(word.text, value);
  return value;
}

int FramesFor(double seconds) {
  // Rounds to the nearest frame: at 1/60 s, 0.5 gives 30 frames, 0.01 gives 1 and 0.005 gives
  // none.
  return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

nlohmann::json ValueOf(const Word& word) {
  using nlohmann::json;
  if (word.quoted) return word.text;
  if (word.text == "true") return true;
  if (word.text == "false") return false;
  if (word.text == "null" || word.text == "none") return nullptr;
  double number;
  if (ParseNumber(word.text, number)) {
    // The range test comes before the cast, which would be undefined for a larger value: 5 becomes
    // an integer, 3000000000 stays a double.
    if (number == std::floor(number) && number >= INT_MIN && number <= INT_MAX)
      return static_cast<int>(number);
    return number;
  }
  // Exceptions are off, so [1,2] becomes an array while a bare word that is not JSON is kept as a
  // string.
  json parsed = json::parse(word.text, nullptr, false);
  return parsed.is_discarded() ? json(word.text) : parsed;
}

bool ReadDate(const std::string& text, LocalDate& date) {
  // Catches trailing text: "2024-05-17x" converts four items instead of three and is refused.
  char extra;
  return std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &extra) ==
             3 &&
         date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

}  // namespace didud::scenario
