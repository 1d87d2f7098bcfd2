#pragma once
// Reading a script's argument words: the checks the parser runs on them before anything
// plays (each returns "" when the word fits, else what is wrong with it) and the readers
// commands use once the checks have passed.

#include <climits>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario/script.h"
#include "engine/device/device.h"

namespace didud::scenario {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
/// The longest wait a script may ask for: its frames still fit an int.
inline constexpr int kMostSeconds = INT_MAX / 60;

/// Reads a number the way scripts write them; false for anything else, inf and nan too.
bool ParseNumber(const std::string& text, double& value);

std::string CheckNumber(const Word& word);
/// A time from 0 to kMostSeconds.
std::string CheckSeconds(const Word& word);
/// A whole number from `least` to `most`.
std::string CheckWhole(const Word& word, long long least, long long most);
std::string CheckBool(const Word& word);
/// The first of several problems, or "" when there is none.
std::string FirstProblem(std::initializer_list<std::string> problems);

/// Reads a date YYYY-MM-DD; false for anything else.
bool ReadDate(const std::string& text, LocalDate& date);

/// The number a checked word holds.
double Number(const Word& word);
/// Whole 1/60 s frames in a checked number of seconds.
int FramesFor(double seconds);
/// A script value as JSON: quoted words are text; true/false, null/none and numbers are
/// themselves (whole numbers in an int's range as ints); JSON arrays and objects are
/// themselves; anything else is text.
nlohmann::json ValueOf(const Word& word);

}  // namespace didud::scenario
