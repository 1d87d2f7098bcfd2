#pragma once
// Reading the engine's JSON files (settings, the catalogue, scenes, prefabs) with one
// kind of error message.

#include <string>

#include <nlohmann/json.hpp>

namespace didud {

/// Parses the file into `out`, which must be a JSON object at the top. On failure
/// `error` reads "FILE: what is wrong" (with the line and column of a syntax error).
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);
/// The same for text already in memory; `label` stands for the file name.
bool ParseJsonObject(const std::string& label, std::string_view text, nlohmann::json& out,
                     std::string& error);

}  // namespace didud
