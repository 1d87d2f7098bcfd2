/*
 * Turns a JSON file of nested objects into one flat, sorted map from dotted keys to strings, then
 * answers lookups from it. The constructor reads and flattens the file; entries that are neither
 * strings nor objects are logged and left out, and an unreadable file leaves the map empty.
 * Override adds or replaces entries afterwards, so its values win over the file's.
 */
#include "engine/core/settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"

#include "engine/core/log.h"

namespace didud {

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, std::string, std::less<>>;

// Recurses with the path so far as prefix: {"x": {"y": "5"}} is stored as "x.y" with the value
// "5".
void Flatten(const Json& object, const std::string& prefix, const std::string& file, Values& out,
             AppLog& log) {
  for (const auto& [name, value] : object.items()) {
    std::string key = prefix.empty() ? name : prefix + "." + name;
    if (value.is_object()) {
      Flatten(value, key, file, out, log);
    } else if (!value.is_string()) {
      log.Error("{}: '{}': expected a string or an object, found {}", file, key, value.type_name());
    } else if (!out.emplace(key, value.get<std::string>()).second) {
      // {"a.b": ..} and {"a": {"b": ..}} would both claim "a.b".
      log.Error("{}: '{}': given twice", file, key);
    }
  }
}

}  // namespace

Settings::Settings(const std::string& file, AppLog& log) {
  Json root;
  std::string error;
  if (!ReadJsonFile(file, root, error)) {
    log.Error("{}", error);
    return;
  }
  Flatten(root, "", file, values_, log);
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

// Sorted keys that share a prefix sit together, so the loop starts at lower_bound and stops at the
// first mismatch. The match is on plain text: "a.b" also finds "a.bc".
std::vector<std::pair<std::string, std::string>> Settings::StartingWith(
    std::string_view prefix) const {
  std::vector<std::pair<std::string, std::string>> found;
  for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix);
       ++it)
    found.emplace_back(it->first, it->second);
  return found;
}

void Settings::Override(std::string key, std::string value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

// Splits at the first '=': "a=b=c" gives "a" and "b=c", and "a=" gives an empty value. On false
// both outputs are untouched.
bool Settings::ParseOverride(std::string_view text, std::string& key, std::string& value) {
  size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  key = text.substr(0, equals);
  value = text.substr(equals + 1);
  return true;
}

}  // namespace didud
