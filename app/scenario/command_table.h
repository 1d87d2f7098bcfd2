#pragma once
// The scenario language: one table of every command and every expectation a script may
// use. Each entry says how it is written, checks its arguments before anything plays and
// plays itself, so a new command or expectation is one entry. The entries come in
// families, one source file each, and each family adds its own to the table.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/script.h"
#include "engine/input/input.h"

namespace didud::scenario {

class ScenarioRunner;

/// The words after a command's or an expectation's name.
using Args = std::span<const Word>;

struct CommandDef {
  std::string name;
  std::string usage;  ///< shown when the argument count is wrong: "wait SECONDS"
  size_t leastArgs = 0;
  size_t mostArgs = 0;
  /// "" when the arguments are well formed, else what is wrong; null when the count is all
  /// there is to check.
  std::function<std::string(Args)> validate = nullptr;
  /// Plays the command; false when it failed, having told the runner why (Fail).
  std::function<bool(ScenarioRunner&, const Command&)> run = nullptr;
  /// Where the expectation the command carries starts (0 for `expect`, 1 for `within`):
  /// the arguments before it are counted and validated here, the rest by the
  /// expectation's own entry.
  std::optional<size_t> expectationAt = std::nullopt;
  /// The lines that follow, up to the matching `end`, are the command's body.
  bool opensBlock = false;
  /// Changes only what a scene reads as it starts, needing no scene and no frame: the
  /// script's leading lines of such commands are played before the first scene loads.
  bool setsUp = false;
};

struct ExpectationDef {
  std::string name;
  std::string usage;  ///< "expect scene NAME"
  size_t leastArgs = 0;
  size_t mostArgs = 0;
  std::function<std::string(Args)> validate = nullptr;
  /// "" when it holds now, else what is seen instead. `until` and `within` ask again each
  /// frame, so a check must take no time and change nothing.
  std::function<std::string(ScenarioRunner&, Args)> check = nullptr;
};

class CommandTable {
 public:
  /// A name is added once; a second entry with it is our bug.
  void Add(CommandDef command);
  void Add(ExpectationDef expectation);

  const CommandDef* FindCommand(std::string_view name) const;
  const ExpectationDef* FindExpectation(std::string_view name) const;

  /// "" when a line's words (its command first) are well formed, else what is wrong.
  std::string CheckLine(const std::vector<Word>& words) const;

 private:
  std::string CheckExpectation(Args words) const;

  std::map<std::string, CommandDef, std::less<>> commands_;
  std::map<std::string, ExpectationDef, std::less<>> expectations_;
};

/// The table scripts are parsed and played with: every family below.
const CommandTable& ScenarioCommands();

// The families, each in the source file of its name.
void AddFlowCommands(CommandTable& table);      ///< wait, frames, until, within, expect, repeat
void AddInputCommands(CommandTable& table);     ///< taps, keys, the joystick, drags
void AddWorldCommands(CommandTable& table);     ///< scenes, game state, saves, objects, date
void AddOutputCommands(CommandTable& table);    ///< dumps, screenshots, log lines
void AddAdsCommands(CommandTable& table);       ///< ads, and the ads on screen and requested
void AddDiskCommands(CommandTable& table);      ///< the saved progress's disk filled on purpose
void AddPlayerCommands(CommandTable& table);    ///< a player steering: swim-to, hunt, ram
void AddRecordedCommands(CommandTable& table);  ///< input as a recording fed it, and its start

/// The word `focus` writes for a step of the keyboard focus.
const char* FocusStepName(FocusStep step);
void AddExpectations(CommandTable& table);

}  // namespace didud::scenario
