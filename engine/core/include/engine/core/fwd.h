#pragma once
// Names only, for headers that pass these types around without using them.

namespace didud {
class Object;
class Component;
class Runtime;
class World;
class TypeRegistry;
struct TypeInfo;
template <class T>
class Weak;
}  // namespace didud
