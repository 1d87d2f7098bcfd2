#pragma once
// Object references in scenario scripts:
//   /Canvas/Menu/PlayButton  a path of names from a scene root (inactive children too)
//   PlayButton, "Free Coins"  a name: the first active object with it, else the first
//   #Fish                     the first active object with that tag
//   @LevelManagerScript       the first object with that component type (active first)
//   @TimeScript.timeText      the object that field of that component references
// Each may be followed by [N]: its child with index N ("Free Coins"[4]).

#include <string>

#include "app/scenario/script.h"
#include "engine/core/fwd.h"
#include "engine/core/type_registry.h"

namespace didud::scenario {

/// The object the reference names, or null with `error` naming the reference.
Object* ResolveRef(Runtime& runtime, const Word& ref, std::string& error);

/// "" when a reference is well formed, else what is wrong with it (a bad [index], nothing
/// after the # or @); needs no scene, so scripts are checked with it before they run.
std::string RefSyntaxError(const Word& ref);

/// "" unless the reference names a component type, or a reference field of one, that the
/// runtime does not know: then no scene can ever satisfy it.
std::string RefTypeError(Runtime& runtime, const Word& ref);

/// The first component of a registered type on the object (by type name), or null.
Component* FindComponent(const Object& object, const std::string& type);

/// The object a reference field (to an object or a component) names, or null.
Object* ReferencedObject(const FieldInfo& field, Component& component);

}  // namespace didud::scenario
