/*
 * Parses JSON from text or from a whole file and accepts only an object at the top. Failures
 * return false with a message that begins with the label or path; parse errors are caught here and
 * do not reach the caller as exceptions.
 */
#include "engine/core/json_file.h"

#include <fstream>
#include <sstream>

namespace didud {

bool ParseJsonObject(const std::string& label, std::string_view text, nlohmann::json& out,
                     std::string& error) {
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = label + ": " + e.what();
    return false;
  }
  // By now out holds the parsed value even if it is refused, so callers must go by the result.
  if (!out.is_object()) {
    error = label + ": expected an object at the top, found " + out.type_name();
    return false;
  }
  return true;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonObject(path, text.str(), out, error);
}

}  // namespace didud
