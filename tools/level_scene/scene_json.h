#pragma once
// Small builders for the scene file format (engine/core/scene_loader.h): objects,
// components, prefab instances and UI rectangles, as ordered JSON so that the written
// file keeps the order the code builds it in.

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace didud::level_scene {

using Json = nlohmann::ordered_json;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
struct Vec2 {
  double x = 0, y = 0;
};
struct Rgba {
  double r = 1, g = 1, b = 1, a = 1;
};

Json ToJson(Vec3 v);
Json ToJson(Vec2 v);
Json ToJson(Rgba c);

/// {"name": name}; position, rotation (Euler degrees) and scale are left out at their
/// defaults so the file says only what differs.
Json Object(const std::string& name, Vec3 position = {}, Vec3 rotation = {});
Json& SetActive(Json& object, bool active);
Json& SetTag(Json& object, const std::string& tag);
Json& SetScale(Json& object, Vec3 scale);
/// Appends and returns the child, for filling it in place.
Json& AddChild(Json& parent, Json child);
Json& AddComponent(Json& object, Json component);
/// {"type": type, ...fields} with the fields in the order given.
Json Component(const std::string& type, Json fields = Json::object());

/// An instance of a catalogue prefab ("Prefabs/Fish"), with optional overrides by path.
Json PrefabInstance(const std::string& prefab, const std::string& name, Vec3 position,
                    Vec3 rotation = {});
/// Adds `fields` to component `type` of the instance's object at `path` ("" its root).
void Override(Json& instance, const std::string& path, const std::string& type, Json fields);
/// Sets the header keys (active, tag, position ...) of the object at `path`.
void OverrideHeader(Json& instance, const std::string& path, Json header);

/// One call of a button's list: `method` of `component` on the object at `target`.
Json Call(const std::string& target, const std::string& component, const std::string& method);

Json MeshRenderer(const std::string& mesh, const std::string& part = "", Rgba color = {},
                  double emission = 0.0);

// UI rectangles. The anchor presets give where on the parent the element hangs; the
// position is the anchored position (pixels of the 1280x720 layout).
enum class Anchor {
  Center,
  Top,
  TopLeft,
  TopRight,
  Left,
  Right,
  Bottom,
  BottomLeft,
  BottomRight,
  Stretch
};

/// An object with a RectTransform; with Anchor::Stretch it fills its parent (size ignored).
Json UiObject(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
              Vec2 pivot = {0.5, 0.5});
Json Image(const std::string& picture, bool raycastTarget, Rgba color = {});
Json Label(const std::string& text, int fontSize, Rgba color = {},
           const std::string& alignment = "Center");

/// Two spaces per level, lists of plain values on one line, a newline at the end: the
/// committed files' exact form.
std::string FileText(const Json& document);

/// One file a scene writer makes.
struct AssetFile {
  std::string path;  ///< relative to the asset folder
  Json document;
};

/// A scene writer's command line, `WRITER ASSET_DIR`: writes each file (in FileText's form)
/// under the folder; 1 naming the first that failed, 2 on a wrong command line.
int WriteAssetFiles(int argc, char** argv, const std::vector<AssetFile>& files);

}  // namespace didud::level_scene
