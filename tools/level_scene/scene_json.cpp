/*
 * Builds scene objects as ordered JSON in memory, then prints them in one fixed layout. Builders
 * start from Object or PrefabInstance and add keys in place, relying on operator[] and push_back
 * to turn a missing key into an object or a list. The references AddChild and AddComponent return
 * point into such a list, so they hold only until the next item is added to it. WriteAssetFiles
 * passes each document through FileText, and so through the recursive Write, to its file.
 */
#include "tools/level_scene/scene_json.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace didud::level_scene {

Json ToJson(Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}
Json ToJson(Vec2 v) {
  return Json::array({v.x, v.y});
}
Json ToJson(Rgba c) {
  return Json::array({c.r, c.g, c.b, c.a});
}

namespace {

bool IsZero(Vec3 v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

// Only an all-zero vector is left out; one non-zero axis is enough for all three to be written.
void PutTransform(Json& object, Vec3 position, Vec3 rotation) {
  if (!IsZero(position)) object["position"] = ToJson(position);
  if (!IsZero(rotation)) object["rotation"] = ToJson(rotation);
}

// The whole path is one key, slashes included. Both levels are made on first use and found again
// later, so repeated overrides of a path gather in one patch.
Json& Patch(Json& instance, const std::string& path) {
  return instance["overrides"][path];
}

}  // namespace

Json Object(const std::string& name, Vec3 position, Vec3 rotation) {
  Json object = {{"name", name}};
  PutTransform(object, position, rotation);
  return object;
}

Json& SetActive(Json& object, bool active) {
  object["active"] = active;
  return object;
}

Json& SetTag(Json& object, const std::string& tag) {
  object["tag"] = tag;
  return object;
}

Json& SetScale(Json& object, Vec3 scale) {
  object["scale"] = ToJson(scale);
  return object;
}

Json& AddChild(Json& parent, Json child) {
  Json& children = parent["children"];
  children.push_back(std::move(child));
  return children.back();
}

Json& AddComponent(Json& object, Json component) {
  Json& components = object["components"];
  components.push_back(std::move(component));
  return components.back();
}

Json Component(const std::string& type, Json fields) {
  Json component = {{"type", type}};
  // A field named "type" would replace the type set above.
  for (auto& [key, value] : fields.items()) component[key] = value;
  return component;
}

Json PrefabInstance(const std::string& prefab, const std::string& name, Vec3 position,
                    Vec3 rotation) {
  Json instance = {{"prefab", prefab}, {"name", name}};
  PutTransform(instance, position, rotation);
  return instance;
}

void Override(Json& instance, const std::string& path, const std::string& type, Json fields) {
  // Keyed by type, where AddComponent keeps a list: a shark's jaw gets its mesh and part under
  // overrides, "Model/joint1/jaw", components, MeshRenderer. Fields merge with those already
  // there, and a repeated key takes the later value.
  Json& component = Patch(instance, path)["components"][type];
  for (auto& [key, value] : fields.items()) component[key] = value;
}

void OverrideHeader(Json& instance, const std::string& path, Json header) {
  Json& patch = Patch(instance, path);
  for (auto& [key, value] : header.items()) patch[key] = value;
}

Json Call(const std::string& target, const std::string& component, const std::string& method) {
  return {{"target", target}, {"component", component}, {"method", method}};
}

Json MeshRenderer(const std::string& mesh, const std::string& part, Rgba color, double emission) {
  Json fields = {{"mesh", mesh}};
  if (!part.empty()) fields["part"] = part;
  // White is the default and goes unwritten; the weeds' {0.35, 0.8, 0.45, 1} differs, so all four
  // channels are written.
  if (color.r != 1 || color.g != 1 || color.b != 1 || color.a != 1) fields["color"] = ToJson(color);
  if (emission != 0) fields["emission"] = emission;
  return Component("MeshRenderer", fields);
}

namespace {

struct AnchorBox {
  Vec2 min, max;
};

// Equal min and max pin the element to one point of its parent, with y running up: TopRight is (1,
// 1). Only Stretch spans 0 to 1 on both axes. A value outside the enum ends at the zeros below,
// the same box as BottomLeft.
AnchorBox AnchorsOf(Anchor anchor) {
  switch (anchor) {
    case Anchor::Center:
      return {{0.5, 0.5}, {0.5, 0.5}};
    case Anchor::Top:
      return {{0.5, 1.0}, {0.5, 1.0}};
    case Anchor::TopLeft:
      return {{0.0, 1.0}, {0.0, 1.0}};
    case Anchor::TopRight:
      return {{1.0, 1.0}, {1.0, 1.0}};
    case Anchor::Left:
      return {{0.0, 0.5}, {0.0, 0.5}};
    case Anchor::Right:
      return {{1.0, 0.5}, {1.0, 0.5}};
    case Anchor::Bottom:
      return {{0.5, 0.0}, {0.5, 0.0}};
    case Anchor::BottomLeft:
      return {{0.0, 0.0}, {0.0, 0.0}};
    case Anchor::BottomRight:
      return {{1.0, 0.0}, {1.0, 0.0}};
    case Anchor::Stretch:
      return {{0.0, 0.0}, {1.0, 1.0}};
  }
  return {};
}

}  // namespace

Json UiObject(const std::string& name, Anchor anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  Json object = Object(name, {position.x, position.y, 0});
  AnchorBox box = AnchorsOf(anchor);
  // Between spread anchors sizeDelta is what is added to the parent's span, so zero fills it
  // exactly; between equal ones it is the size itself.
  Vec2 sizeDelta = anchor == Anchor::Stretch ? Vec2{} : size;
  AddComponent(object, Component("RectTransform", {{"anchorMin", ToJson(box.min)},
                                                   {"anchorMax", ToJson(box.max)},
                                                   {"pivot", ToJson(pivot)},
                                                   {"sizeDelta", ToJson(sizeDelta)}}));
  return object;
}

Json Image(const std::string& picture, bool raycastTarget, Rgba color) {
  Json fields = Json::object();
  if (!picture.empty()) fields["picture"] = picture;
  if (color.r != 1 || color.g != 1 || color.b != 1 || color.a != 1) fields["color"] = ToJson(color);
  fields["raycastTarget"] = raycastTarget;
  return Component("Image", fields);
}

Json Label(const std::string& text, int fontSize, Rgba color, const std::string& alignment) {
  return Component(
      "Text",
      {{"text", text}, {"fontSize", fontSize}, {"color", ToJson(color)}, {"alignment", alignment}});
}

namespace {

bool IsFlat(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& element : value)
    if (element.is_structured()) return false;
  return true;
}

// As dump(2), but lists of plain values (vectors, colours) stay on one line.
void Write(const Json& value, int depth, std::string& out) {
  const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
  const std::string closing(static_cast<size_t>(depth) * 2, ' ');
  if (IsFlat(value)) {
    out += "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
    out += "]";
    return;
  }
  // Empty lists were flat and are already written as []. Empty objects stop here as {}, or the
  // loop would leave a blank line between their braces.
  if (!value.is_structured() || value.empty()) {
    out += value.dump();
    return;
  }
  const bool object = value.is_object();
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += indent;
    // The nested value begins on its key's line, so Write never indents its own first line.
    if (object) out += Json(it.key()).dump() + ": ";
    Write(*it, depth + 1, out);
  }
  out += "\n" + closing + (object ? "}" : "]");
}

}  // namespace

std::string FileText(const Json& document) {
  std::string text;
  Write(document, 0, text);
  return text + "\n";
}

int WriteAssetFiles(int argc, char** argv, const std::vector<AssetFile>& files) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSET_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  for (const AssetFile& file : files) {
    const std::filesystem::path target = assets / file.path;
    // Binary mode keeps each newline a single byte on every platform. Opening makes no missing
    // folders; a failed open shows in the check after the write, and files written earlier stay.
    std::ofstream out(target, std::ios::binary);
    out << FileText(file.document);
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace didud::level_scene
