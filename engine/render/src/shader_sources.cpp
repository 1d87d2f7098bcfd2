#include "shader_sources.h"

namespace didud {

std::string_view ShaderSource(std::string_view name) {
  for (const ShaderFile& file : ShaderFiles())
    if (file.name == name) return file.text;
  return {};
}

bool IsSharedShaderFile(std::string_view name) {
  return name.ends_with(".glsl");
}

std::string ShaderText(std::string_view body, GlslDialect dialect) {
  // ES has no default float precision in fragment shaders; highp everywhere keeps the
  // fog and caustics maths the same as on the desktop.
  std::string text = dialect == GlslDialect::Core330
                         ? "#version 330 core\n"
                         : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           "precision highp sampler2D;\n";
  int source = 0;
  for (const ShaderFile& file : ShaderFiles()) {
    if (!IsSharedShaderFile(file.name)) continue;
    text += "#line 1 " + std::to_string(++source) + "\n";
    text += file.text;
    text += "\n";
  }
  text += "#line 1 0\n";
  text += body;
  return text;
}

}  // namespace didud
