#pragma once
// Registered fields to and from JSON: scene files read them, the state dump and the
// scenario runner write them. For tools and tests; components never need this header.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/fwd.h"
#include "engine/core/type_registry.h"

namespace didud {

/// The value of one field: numbers, strings, [x, y, z] for vectors, an object path (or
/// null) for references, an asset name, a list as an array.
nlohmann::json FieldToJson(const FieldInfo& field, Component& component);
/// A component's fields by name, in declared order, with "enabled" first.
nlohmann::json ComponentToJson(Component& component);
/// An object and its subtree: name, tag, active flags, scene position, components.
nlohmann::json ObjectToJson(const Object& object);
/// Every scene root, then every kept-alive object.
nlohmann::json WorldToJson(const World& world);

/// The path a scene file uses for an object: "/Root/Child", with "[i]" after a name
/// that several siblings share.
std::string ScenePath(const Object& object);

}  // namespace didud
