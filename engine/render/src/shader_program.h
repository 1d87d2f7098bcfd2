#pragma once
// One linked GL program from two shader files, compiled and linked at its first use (a pass
// that never draws, like the world's under a menu of UI only, compiles nothing), with its
// uniform locations looked up once each. Needs a current GL context for its whole life.

#include <map>
#include <string>
#include <string_view>

namespace didud {

class AppLog;

class ShaderProgram {
 public:
  /// Built at the first Valid(), Use(), Uniform() or Id(); on failure the log has the file
  /// and the driver's message and Valid() is false (drawing with it then draws nothing).
  ShaderProgram(std::string_view vertexFile, std::string_view fragmentFile, AppLog& log);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Valid() { return Built() != 0; }
  /// glUseProgram.
  void Use();
  /// -1 when the program has no such active uniform (the call then does nothing).
  int Uniform(std::string_view name);
  unsigned Id() { return Built(); }

 private:
  /// The program, compiled and linked the first time; 0 when that failed.
  unsigned Built();

  std::string vertexFile_, fragmentFile_;
  AppLog& log_;
  bool built_ = false;
  unsigned program_ = 0;
  std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace didud
