#pragma once
// Project settings: outside links, ad identifiers, the start-up scene. One JSON file of
// string values; nested objects read as dotted keys ({"links": {"store": ..}} gives
// "links.store"). Command-line overrides win over the file.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace didud {

class AppLog;

class Settings {
 public:
  /// No settings; every Get returns its fallback.
  Settings() = default;
  /// Reads `file` at once; problems are logged with the file and key, never thrown. A file
  /// that is missing or not JSON leaves the settings empty; a bad entry is skipped.
  Settings(const std::string& file, AppLog& log);

  /// The value, or `fallback` when the key is absent.
  std::string Get(std::string_view key, std::string_view fallback = "") const;
  bool Has(std::string_view key) const;
  /// Every key that starts with `prefix` ("keys.") with its value, in key order.
  std::vector<std::pair<std::string, std::string>> StartingWith(std::string_view prefix) const;
  /// Replaces or adds a value; seen by every later Get.
  void Override(std::string key, std::string value);

  /// Splits "KEY=VALUE" at the first '='; false (outputs untouched) without '=' or with an
  /// empty key. The value may be empty and may hold further '='.
  static bool ParseOverride(std::string_view text, std::string& key, std::string& value);

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace didud
