// Every shader file compiles as desktop GLSL 3.30 core and as GLSL ES 3.00: each is
// written once for both, and a driver on either side must take it.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/headless_runtime.h"
#include "shader_sources.h"

namespace didud {
namespace {

struct Validation {
  bool passed = false;
  std::string output;
};

Validation Validate(const std::string& file) {
  std::string command = std::string(DIDUD_GLSLANG_VALIDATOR) + " " + file + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Validation result;
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  int status = pclose(pipe);
  result.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

TEST(ShaderFilesTest, EveryShaderCompilesInBothDialects) {
  ASSERT_FALSE(ShaderFiles().empty());
  TempDir dir;
  struct Dialect {
    GlslDialect dialect;
    const char* name;
  };
  for (const ShaderFile& shader : ShaderFiles()) {
    // A shared file has no stage; it is checked inside every stage it is put before.
    if (IsSharedShaderFile(shader.name)) continue;
    for (Dialect d :
         {Dialect{GlslDialect::Core330, "core330"}, Dialect{GlslDialect::Es300, "es300"}}) {
      // The validator tells the stage by the extension: keep the file's own name last.
      std::string path = dir.Path() + "/" + d.name + "_" + std::string(shader.name);
      std::ofstream(path) << ShaderText(shader.text, d.dialect);
      Validation v = Validate(path);
      EXPECT_TRUE(v.passed) << shader.name << " as " << d.name << ":\n" << v.output;
    }
  }
}

}  // namespace
}  // namespace didud
