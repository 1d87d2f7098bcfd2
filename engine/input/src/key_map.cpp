/*
 * Builds two lookups from the settings: keyboard key to game key, and game key to the keyboard
 * keys as written. Both are filled in the constructor, with lower-cased lookup names, and only
 * read afterwards. Logical translates a press through the first and uses the second to tell
 * whether a key was moved away; Describe reads the second.
 */
#include "engine/input/key_map.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace didud {

namespace {

constexpr std::string_view kPrefix = "keys.";

std::string Lower(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> Split(std::string_view list) {
  std::vector<std::string> names;
  for (size_t at = 0; at <= list.size();) {
    // The last piece has no comma, so min gives the list's end and the next start lies past it,
    // ending the loop. Empty pieces, as in "Return,,Space", are dropped.
    size_t comma = std::min(list.find(',', at), list.size());
    if (std::string name = Trimmed(list.substr(at, comma - at)); !name.empty())
      names.push_back(std::move(name));
    at = comma + 1;
  }
  return names;
}

}  // namespace

KeyMap::KeyMap(const Settings& settings, AppLog& log) {
  for (const auto& [setting, value] : settings.StartingWith(kPrefix)) {
    const std::string key = setting.substr(kPrefix.size());
    std::vector<std::string> pressed = Split(value);
    if (key.empty() || pressed.empty()) {
      log.Error("settings: '{}': name a game key and the keyboard keys that press it", setting);
      continue;
    }
    for (const std::string& name : pressed) {
      // emplace keeps an existing entry, so the first game key to claim a keyboard key wins.
      auto [at, fresh] = toLogical_.emplace(Lower(name), key);
      if (!fresh && Lower(at->second) != Lower(key)) {
        log.Error("settings: '{}': \"{}\" already presses {}", setting, name, at->second);
        continue;
      }
      // Reached only for accepted names: a game key whose every name was refused gets no entry and
      // counts as unmoved.
      toPressed_[Lower(key)].push_back(name);
    }
  }
}

std::string KeyMap::Logical(std::string_view pressed) const {
  const std::string name = Lower(pressed);
  // Looked up first so that swapped keys work: with A and B exchanged, pressing A gives B although
  // A itself was moved.
  if (auto it = toLogical_.find(name); it != toLogical_.end()) return it->second;
  // A game key the settings moved elsewhere no longer answers to its own key.
  return toPressed_.count(name) ? "" : std::string(pressed);
}

std::string KeyMap::Describe(std::string_view key) const {
  auto it = toPressed_.find(Lower(key));
  if (it == toPressed_.end()) return std::string(key);
  std::string text;
  for (const std::string& name : it->second) text += (text.empty() ? "" : " or ") + name;
  return text;
}

}  // namespace didud
