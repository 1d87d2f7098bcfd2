#pragma once
// The background music lives in one object kept across every scene load: tagged and named
// "Music", made from "Prefabs/Music", whose player starts by itself. Whoever finds it
// missing while music is wanted makes it; everyone else finds it by its tag.

namespace didud {

class Object;
class Runtime;

inline constexpr const char* kMusicTag = "Music";

/// Creates the music object, keeps it alive across scene loads and names it "Music"; null
/// (logged by the engine) when the prefab is missing or broken.
Object* CreateMusicObject(Runtime& runtime);

}  // namespace didud
