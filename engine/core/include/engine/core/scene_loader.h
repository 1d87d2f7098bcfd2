#pragma once
// Scene and prefab files (JSON) to detached objects. A file lists root objects; each has
// a name, optional tag, active flag, transform, components with field values, and
// children, or is an instance of a prefab with overrides:
//
//   {"objects": [
//     {"name": "Time", "components": [{"type": "TimeScript", "timeText": "/Canvas/Time"}]},
//     {"prefab": "Prefabs/Coin", "name": "coin", "position": [0, 2, 5],
//      "overrides": {"": {"active": false}, "Model": {"components": {"Spin": {"speed": 3}}}}}
//   ]}
//
// References name objects by path from the file's roots ("/Canvas/Dialog/Menu"); a step
// may add "[i]" for a child index ("/Sharks[3]"). Every mistake is an error naming the
// file, the object path and the field, and nothing of a broken file is kept: so are
// objects nested more than 1,000 deep and numbers that do not fit their field.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/fwd.h"

namespace didud {

class SceneLoader {
 public:
  explicit SceneLoader(Runtime& runtime);
  ~SceneLoader();

  /// Builds the roots of a scene file, detached (no hooks run); false after logging.
  bool BuildScene(const std::string& file, std::vector<std::unique_ptr<Object>>& roots);
  /// The same from text; `label` stands for the file name in errors.
  bool BuildSceneFromJson(const std::string& label, std::string_view text,
                          std::vector<std::unique_ptr<Object>>& roots);
  /// A new detached instance of a catalogue prefab; null after logging.
  std::unique_ptr<Object> BuildPrefab(std::string_view prefab);

  struct Context;

 private:
  struct PrefabFile;
  const PrefabFile* LoadPrefab(std::string_view prefab, std::string& error);
  std::unique_ptr<Object> BuildPrefabInstance(std::string_view prefab, int depth, int level,
                                              std::string& error);
  std::unique_ptr<Object> BuildObject(const nlohmann::json& entry, const std::string& parentPath,
                                      Context& ctx);
  bool BuildComponents(Object& object, const nlohmann::json& list, const std::string& where,
                       Context& ctx);
  bool ApplyOverrides(Object& instance, const nlohmann::json& overrides, const std::string& where,
                      Context& ctx);
  bool ResolvePending(Context& ctx);
  bool BuildRoots(const std::string& label, const nlohmann::json& doc,
                  std::vector<std::unique_ptr<Object>>& roots);

  Runtime& runtime_;
  std::unordered_map<std::string, std::unique_ptr<PrefabFile>> prefabs_;
};

/// Follows a path ("/A/B[2]/C") from a list of roots; null if a step finds nothing.
/// `ambiguous` is set when a step's name fits several objects (the first one is taken).
Object* ResolvePath(const std::vector<Object*>& roots, std::string_view path,
                    bool* ambiguous = nullptr);

}  // namespace didud
