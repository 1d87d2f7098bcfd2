#pragma once
// Which keys of the keyboard press the keys the game reads. The game reads keys by SDL's
// names ("Escape" is the back key, "Space" attacks and presses the focused button); the
// settings file's "keys" section moves them: "keys.Escape": "Backspace" makes Backspace the
// back key and Escape no key at all, "keys.Return": "Return,KP Enter" gives one key two. A
// key no entry names stays itself. The window layer applies the map as keys come in.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace didud {

class AppLog;
class Settings;

class KeyMap {
 public:
  /// Every key is itself.
  KeyMap() = default;
  /// Reads every "keys.NAME" setting; an empty list, or a keyboard key claimed by two game
  /// keys, is logged with the setting and the rest of that entry is skipped.
  KeyMap(const Settings& settings, AppLog& log);

  /// The game's key that the keyboard's `pressed` key is, case-insensitive; empty when it
  /// is none (a key moved away).
  std::string Logical(std::string_view pressed) const;
  /// The keyboard keys that press the game's `key`, for the help: "Backspace", "Return or
  /// KP Enter"; the key's own name while nothing moves it.
  std::string Describe(std::string_view key) const;

 private:
  std::map<std::string, std::string> toLogical_;               // lower-case pressed -> key
  std::map<std::string, std::vector<std::string>> toPressed_;  // lower-case key -> as written
};

}  // namespace didud
