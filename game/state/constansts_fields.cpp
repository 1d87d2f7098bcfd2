/*
 * One table of names, kinds and untyped addresses serves both directions: ConstanstsToJson reads
 * each field through it and SetConstanstsField writes one. The addresses are those of the static
 * members, so both work on the live state and not on a copy. The kind is the only record of what
 * an address points to, so a row whose kind differs from its member's type would make the casts
 * here undefined behaviour.
 */
#include "game/state/constansts_fields.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/state/constansts.h"

namespace didud {

const std::vector<StateField>& ConstanstsFields() {
  using K = StateField::Kind;
  static const std::vector<StateField> fields = {
      {"levelNum", K::Int, &Constansts::levelNum},
      {"selectedDidud", K::Int, &Constansts::selectedDidud},
      {"levelObj", K::String, &Constansts::levelObj},
      {"isLevelComplete", K::Bool, &Constansts::isLevelComplete},
      {"isLevelFail", K::Bool, &Constansts::isLevelFail},
      {"isGameOver", K::Bool, &Constansts::isGameOver},
      {"SceneToLoad", K::String, &Constansts::SceneToLoad},
      {"isFromGamePlay", K::Bool, &Constansts::isFromGamePlay},
      {"shownOnStart", K::Bool, &Constansts::shownOnStart},
      {"adCount", K::Int, &Constansts::adCount},
      {"gamePlayAdCount", K::Int, &Constansts::gamePlayAdCount},
      {"isNeutral", K::Bool, &Constansts::isNeutral},
  };
  return fields;
}

nlohmann::json ConstanstsToJson() {
  nlohmann::json out = nlohmann::json::object();
  for (const StateField& field : ConstanstsFields()) {
    switch (field.kind) {
      case StateField::Kind::Bool:
        out[field.name] = *static_cast<bool*>(field.place);
        break;
      case StateField::Kind::Int:
        out[field.name] = *static_cast<int*>(field.place);
        break;
      case StateField::Kind::String: {
        const auto& text = *static_cast<std::string*>(field.place);
        out[field.name] = text;
        break;
      }
    }
  }
  // Replaces the empty string the loop has just stored. An empty levelObj stays an empty string.
  if (Constansts::SceneToLoad.empty()) out["SceneToLoad"] = nullptr;
  return out;
}

bool SetConstanstsField(std::string_view name, const nlohmann::json& value) {
  for (const StateField& field : ConstanstsFields()) {
    if (name != field.name) continue;
    switch (field.kind) {
      case StateField::Kind::Bool:
        if (!value.is_boolean()) return false;
        *static_cast<bool*>(field.place) = value.get<bool>();
        return true;
      case StateField::Kind::Int:
        // Only a JSON integer passes: 6 is taken, while 6.0 and true are refused and leave the
        // field as it was.
        if (!value.is_number_integer()) return false;
        *static_cast<int*>(field.place) = value.get<int>();
        return true;
      case StateField::Kind::String:
        // Null empties a string field, so the null that ConstanstsToJson gives for SceneToLoad can
        // be written back.
        if (value.is_null()) {
          static_cast<std::string*>(field.place)->clear();
          return true;
        }
        if (!value.is_string()) return false;
        *static_cast<std::string*>(field.place) = value.get<std::string>();
        return true;
    }
  }
  return false;
}

}  // namespace didud
