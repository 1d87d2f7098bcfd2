/*
 * Owns the type descriptions and finds them by name or by C++ type, and gives each method name a
 * number that stands for it across all types.
 */
#include "engine/core/type_registry.h"

namespace didud {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const MethodInfo& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

MethodId TypeRegistry::InternMethod(std::string_view name) {
  auto it = methodIds_.find(name);
  if (it != methodIds_.end()) return it->second;
  // Ids count up from 1, so 0 stays free for FindMethod to mean an unknown name.
  MethodId id = static_cast<MethodId>(methodIds_.size() + 1);
  methodIds_.emplace(std::string(name), id);
  return id;
}

MethodId TypeRegistry::FindMethod(std::string_view name) const {
  auto it = methodIds_.find(name);
  return it == methodIds_.end() ? 0 : it->second;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // The description lives on the heap, so this reference survives both the move below and growth
  // of types_. The maps keep their first entry if a name or type is added again.
  const TypeInfo& added = *info;
  byName_.emplace(info->name, &added);
  byType_.emplace(info->type, &added);
  types_.push_back(std::move(info));
  return added;
}

}  // namespace didud
