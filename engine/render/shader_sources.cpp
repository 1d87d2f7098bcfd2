#include "engine/render/shader_sources.h"

namespace didud {

std::string_view ShaderSource(std::string_view name) {
  for (const ShaderFile& file : ShaderFiles())
    if (file.name == name) return file.text;
  return {};
}

std::string ShaderText(std::string_view body, GlslDialect dialect) {
  // ES has no default float precision in fragment shaders; highp everywhere keeps the
  // fog and caustics maths the same as on the desktop.
  std::string text = dialect == GlslDialect::Core330
                         ? "#version 330 core\n"
                         : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           "precision highp sampler2D;\n";
  text += "#line 1\n";
  text += body;
  return text;
}

}  // namespace didud
