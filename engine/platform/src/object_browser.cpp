/*
 * Draws a debug window with ImGui, built afresh from the live world on each Draw. The roots and
 * kept-alive objects go through the recursive DrawTree, whose clicks set selected_; DrawSelected
 * then shows that object's transform and its components' fields. Edits go straight back into the
 * game, but the widgets are enabled only while the clock's scale is near zero. SetPaused brings
 * that about and remembers the scale to restore.
 */
#include "object_browser.h"

#include <imgui.h>

#include <cstring>
#include <string>

#include "engine/core/field_json.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud {

namespace {

// The pause dialog's time scale counts as paused: time stands all but still.
constexpr double kPausedScale = 0.001;

// One editable value; false when its kind is shown as text only.
bool EditValue(const char* label, const FieldShape& shape, void* value) {
  // True means a widget was drawn, not that the value changed. The pointer must lead to the very
  // type the kind names; the vector cases need their floats side by side.
  switch (shape.kind) {
    case FieldKind::Bool:
      ImGui::Checkbox(label, static_cast<bool*>(value));
      return true;
    case FieldKind::Int:
      ImGui::InputInt(label, static_cast<int*>(value));
      return true;
    case FieldKind::Float:
      ImGui::DragFloat(label, static_cast<float*>(value), 0.05f);
      return true;
    case FieldKind::Double:
      ImGui::InputDouble(label, static_cast<double*>(value));
      return true;
    case FieldKind::Vec2:
      ImGui::DragFloat2(label, static_cast<float*>(value), 0.05f);
      return true;
    case FieldKind::Vec3:
      ImGui::DragFloat3(label, static_cast<float*>(value), 0.05f);
      return true;
    case FieldKind::Vec4:
      ImGui::DragFloat4(label, static_cast<float*>(value), 0.05f);
      return true;
    case FieldKind::String: {
      auto& text = *static_cast<std::string*>(value);
      char buffer[256];
      std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
      buffer[sizeof buffer - 1] = '\0';
      // Written back only on an edit, so a string longer than the buffer stays whole while it is
      // merely shown.
      if (ImGui::InputText(label, buffer, sizeof buffer)) text = buffer;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void ObjectBrowser::SetPaused(bool paused) {
  GameClock& clock = runtime_.Time();
  // Acts only on a change: a second pause would otherwise save the 0 set here. From scale 0.5,
  // pausing saves 0.5 and unpausing brings it back.
  if (paused && !pausedHere_) {
    scaleBeforePause_ = clock.Scale();
    clock.SetScale(0);
  } else if (!paused && pausedHere_) {
    clock.SetScale(scaleBeforePause_);
  }
  pausedHere_ = paused;
}

void ObjectBrowser::Draw() {
  ImGui::SetNextWindowSize({520, 600}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos({20, 60}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.9f);
  if (!ImGui::Begin("Objects (F2)", nullptr, ImGuiWindowFlags_NoSavedSettings)) {
    // ImGui wants End for every Begin, even one that returned false.
    ImGui::End();
    return;
  }
  bool paused = pausedHere_;
  if (ImGui::Checkbox("pause the game", &paused)) SetPaused(paused);
  // Read after the checkbox, so a pause counts in the same frame, and from the clock, so a pause
  // made elsewhere unlocks the fields too.
  const bool editable = runtime_.Time().Scale() < kPausedScale;
  ImGui::SameLine();
  ImGui::TextDisabled(editable ? "fields can be changed" : "pause to change fields");

  ImGui::BeginChild("tree", {200, 0}, true);
  for (const auto& root : runtime_.GetWorld().Roots()) DrawTree(*root);
  for (const auto& kept : runtime_.GetWorld().KeptAlive()) DrawTree(*kept);
  ImGui::EndChild();
  ImGui::SameLine();
  ImGui::BeginChild("fields", {0, 0}, true);
  if (Object* object = selected_.Get()) DrawSelected(*object, editable);
  ImGui::EndChild();
  ImGui::End();
}

void ObjectBrowser::DrawTree(Object& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.ActiveInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The object's address is the ImGui id, so siblings with equal names open and close separately.
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.Name().c_str());
  if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
  // Only an open node has pushed onto ImGui's stack, so a closed one must not reach TreePop.
  // Leaves count as open.
  if (!open) return;
  for (size_t i = 0; i < object.ChildCount(); ++i) DrawTree(*object.Child(i));
  ImGui::TreePop();
}

void ObjectBrowser::DrawSelected(Object& object, bool editable) {
  ImGui::TextUnformatted(ScenePath(object).c_str());
  ImGui::Text("tag %s", object.Tag().c_str());
  ImGui::BeginDisabled(!editable);
  bool active = object.ActiveSelf();
  if (ImGui::Checkbox("active", &active)) object.SetActive(active);
  glm::vec3 position = object.LocalPosition(), angles = object.LocalEulerAngles(),
            scale = object.LocalScale();
  // The widget edits a local copy; the setter runs only on a change.
  if (ImGui::DragFloat3("position", &position.x, 0.1f)) object.SetLocalPosition(position);
  if (ImGui::DragFloat3("rotation", &angles.x, 0.5f)) object.SetLocalEulerAngles(angles);
  if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) object.SetLocalScale(scale);
  for (const auto& owned : object.Components()) {
    Component& component = *owned;
    const TypeInfo& type = component.Type();
    // Components share labels such as "enabled"; the address keeps their widget ids apart.
    ImGui::PushID(&component);
    if (ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      bool enabled = component.IsEnabled();
      if (ImGui::Checkbox("enabled", &enabled)) component.SetEnabled(enabled);
      for (const FieldInfo& field : type.fields) {
        // Unlike the transform, a field is changed in place through its pointer, with no setter
        // called.
        if (!EditValue(field.name.c_str(), field.shape, field.access(component))) {
          // References, assets, calls and lists read as they are dumped.
          std::string shown = FieldToJson(field, component).dump();
          ImGui::Text("%s: %s", field.name.c_str(), shown.c_str());
        }
      }
    }
    ImGui::PopID();
  }
  ImGui::EndDisabled();
}

}  // namespace didud
