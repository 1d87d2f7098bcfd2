#pragma once
// The shaders, built into the executable from engine/render/shaders. Each file is written
// once, without a #version line, in the part of GLSL that desktop OpenGL 3.3 core and
// OpenGL ES 3.0 share; ShaderText adds the header of the dialect the context speaks, and
// the shared files (".glsl": functions and uniforms more than one stage uses) before the
// stage's own text.

#include <span>
#include <string>
#include <string_view>

namespace didud {

struct ShaderFile {
  std::string_view name;  ///< file name, "mesh.vert"
  std::string_view text;
};

enum class GlslDialect {
  Core330,  ///< desktop OpenGL 3.3 core
  Es300,    ///< OpenGL ES 3.0: phones and browsers
};

/// Every shader file, in no particular order.
std::span<const ShaderFile> ShaderFiles();
/// The file's text; empty when there is no such file.
std::string_view ShaderSource(std::string_view name);
/// True for a shared file: it is no stage of its own and goes in front of every stage.
bool IsSharedShaderFile(std::string_view name);
/// `body` after the #version line (and for ES the default precisions) that `dialect`
/// needs and the shared files. Driver messages name the body's lines as source 0 and a
/// shared file's as source 1 and up.
std::string ShaderText(std::string_view body, GlslDialect dialect);

}  // namespace didud
