#pragma once
// The fields of Constansts by name, for the scenario runner and the state dump.

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace didud {

struct StateField {
  enum class Kind { Bool, Int, String };
  const char* name;
  Kind kind;
  void* place;
};

/// Every field of Constansts in declared order.
const std::vector<StateField>& ConstanstsFields();
/// All fields as one JSON object; an unset SceneToLoad is null.
nlohmann::json ConstanstsToJson();
/// Writes one field from JSON; false if there is no such field or the value's kind differs.
bool SetConstanstsField(std::string_view name, const nlohmann::json& value);

}  // namespace didud
