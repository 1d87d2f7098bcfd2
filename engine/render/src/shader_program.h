#pragma once
// One linked GL program from two shader files, with its uniform locations looked up once
// each. Needs a current GL context for its whole life.

#include <map>
#include <string>
#include <string_view>

namespace didud {

class AppLog;

class ShaderProgram {
 public:
  /// Compiles and links at once; on failure the log has the file and the driver's message
  /// and Valid() is false (drawing with it then draws nothing).
  ShaderProgram(std::string_view vertexFile, std::string_view fragmentFile, AppLog& log);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Valid() const { return program_ != 0; }
  /// glUseProgram.
  void Use() const;
  /// -1 when the program has no such active uniform (the call then does nothing).
  int Uniform(std::string_view name);
  unsigned Id() const { return program_; }

 private:
  unsigned program_ = 0;
  std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace didud
