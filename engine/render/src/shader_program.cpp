/*
 * Builds a GL program from a vertex and a fragment shader on first demand and remembers where its
 * uniforms are. Use() and Uniform() go through Built(), which tries once and keeps the outcome, so
 * a failed program logs its errors a single time and stays 0. Compile() finds a stage's text, puts
 * the dialect's header and the shared files in front of it and hands it to the driver.
 */
#include "shader_program.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "shader_sources.h"

namespace didud {
namespace {

// The context's own dialect: ES contexts (phones, browsers) take the ES header.
GlslDialect ContextDialect() {
  return epoxy_is_desktop_gl() ? GlslDialect::Core330 : GlslDialect::Es300;
}

}  // namespace

std::string_view ContextGlslVersion() {
  return ContextDialect() == GlslDialect::Core330 ? "#version 330 core" : "#version 300 es";
}

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports counts the closing NUL, so the buffer has room for it and the loop below
  // strips it again.
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint Compile(GLenum stage, std::string_view file, AppLog& log) {
  std::string_view body = ShaderSource(file);
  if (body.empty()) {
    log.Error("shader {}: no such shader file", file);
    return 0;
  }
  std::string text = ShaderText(body, ContextDialect());
  const char* source = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log.Error("shader {}: {}", file, InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertexFile, std::string_view fragmentFile,
                             AppLog& log)
    : vertexFile_(vertexFile), fragmentFile_(fragmentFile), log_(log) {}

unsigned ShaderProgram::Built() {
  if (built_) return program_;
  // Set before compiling, so a failure is not tried again on each later call.
  built_ = true;
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexFile_, log_);
  // Compiled even when the vertex stage failed, so that one run logs the errors of both.
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentFile_, log_);
  if (vertex && fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
      program_ = program;
    } else {
      log_.Error("shaders {} + {}: {}", vertexFile_, fragmentFile_, InfoLog(program, true));
      glDeleteProgram(program);
    }
  }
  // A linked program no longer needs its shaders: GL only marks attached ones and frees them along
  // with the program.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  return program_;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() {
  glUseProgram(Built());
}

int ShaderProgram::Uniform(std::string_view name) {
  if (!Built()) return -1;
  auto known = uniforms_.find(name);
  if (known == uniforms_.end()) {
    // A string_view need not end in NUL, which glGetUniformLocation requires. A -1 is kept too, so
    // an absent uniform is asked for once.
    std::string key(name);
    known = uniforms_.emplace(key, glGetUniformLocation(program_, key.c_str())).first;
  }
  return known->second;
}

}  // namespace didud
