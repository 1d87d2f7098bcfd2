/*
 * Turns fed input and passing frames into script lines. The constructor writes the starting state,
 * then Fed writes one line per input and Draw only counts frames. The count goes out as a `frames`
 * line before the next input, at 60, or on destruction, so the lines keep the order in which
 * things happened.
 */
#include "app/play/input_recorder.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/scenario/command_table.h"
#include "engine/prefs/prefs_store.h"

namespace didud::app {

namespace {

// Enough digits that a position read back is the same float.
std::string Number(float value) {
  // The longest results, such as -1.23456789e-10, take 15 characters, so 32 bytes never cut one
  // short.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// A word the script reads back as it was: quoted, with quotes and backslashes escaped.
std::string Quoted(std::string_view text) {
  std::string word = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') word += '\\';
    word += c;
  }
  return word + "\"";
}

std::string Finger(const char* command, const FedInput& input) {
  return std::string(command) + " " + std::to_string(input.fingerId) + " " + Number(input.value.x) +
         " " + Number(input.value.y);
}

std::string Line(const FedInput& input) {
  switch (input.kind) {
    case FedInput::Kind::KeyDown:
      return "key-down " + Quoted(input.name);
    case FedInput::Kind::KeyUp:
      return "key-up " + Quoted(input.name);
    case FedInput::Kind::Axis:
      return "axis " + Quoted(input.name) + " " + Number(input.value.x);
    case FedInput::Kind::TouchDown:
      return Finger("finger-down", input);
    case FedInput::Kind::TouchMove:
      return Finger("finger-move", input);
    case FedInput::Kind::TouchUp:
      return Finger("finger-up", input);
    case FedInput::Kind::Joystick:
      return "stick " + Number(input.value.x) + " " + Number(input.value.y);
    case FedInput::Kind::Focus:
      return std::string("focus ") + scenario::FocusStepName(input.step);
  }
  return "";
}

std::string Now() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Frames are written at least this often, so a crash loses no more than a second of them.
constexpr long kFramesPerLine = 60;

}  // namespace

InputRecorder::InputRecorder(const std::string& file, const std::string& scene, uint64_t seed,
                             LocalDate today, const PrefsStore& progress)
    : out_(file, std::ios::trunc) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
  // `start` has to be the script's first command, since ReadRecordedStart looks at no other; the
  // date and the prefs follow it.
  out_ << "# Recorded by didud --record on " << Now() << ". To play it again:\n"
       << "#   didud --script " << file << "\n"
       << "start " << Quoted(scene) << " " << seed << "\ndate " << date << "\n";
  for (const std::string& key : progress.Keys()) {
    out_ << "set-pref " << Quoted(key) << " " << progress.GetInt(key) << "\n";
  }
  out_.flush();
}

InputRecorder::~InputRecorder() {
  WriteFrames();
}

void InputRecorder::WriteFrames() {
  // With nothing counted no line is written, so two inputs fed in the same frame stand on adjacent
  // lines.
  if (frames_ == 0) return;
  out_ << "frames " << frames_ << "\n";
  out_.flush();
  frames_ = 0;
}

void InputRecorder::Fed(const FedInput& input) {
  // Frames already drawn go before this input: after 7 of them a key press gives `frames 7`, then
  // `key-down`.
  WriteFrames();
  out_ << Line(input) << "\n";
  out_.flush();
}

void InputRecorder::Draw() {
  // 150 frames without input are written as 60 and 60 here, and the last 30 by the next input or
  // the destructor.
  if (++frames_ == kFramesPerLine) WriteFrames();
}

}  // namespace didud::app
