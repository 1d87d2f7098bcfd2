#pragma once
// What a scene may draw, loaded as the scene loads rather than on the frame that first
// shows it: the meshes and pictures every component names, switched-off ones too (a
// dialog's panels, the blood that a first bite spills), so that no frame of play stalls
// reading a file.

namespace didud {

class MeshCache;
class Runtime;
class TextureStore;

/// Reads every mesh and picture that a field of a component in the scene names.
void PreloadSceneAssets(Runtime& runtime, MeshCache& meshes, TextureStore& textures);

}  // namespace didud
