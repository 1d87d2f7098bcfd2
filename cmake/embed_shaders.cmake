# Writes OUTPUT: a C++ source holding every shader file given in SHADERS (a ;-list) as a
# string, so the game carries its shaders inside the executable (phones have no loose files).
set(body "")
foreach(file ${SHADERS})
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" text)
  string(APPEND body "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from engine/render/shaders by cmake/embed_shaders.cmake.\n"
  "#include \"shader_sources.h\"\n\n"
  "#include <vector>\n\n"
  "namespace didud {\n\n"
  "std::span<const ShaderFile> ShaderFiles() {\n"
  "  static const std::vector<ShaderFile> files = {\n${body}  };\n"
  "  return files;\n}\n\n}  // namespace didud\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
