#pragma once
// Types a message into a text label letter by letter, a click per letter, and tells its
// subscribers when the run is over. The briefing listens to it for its OK button.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;
class Text;

/// A no-argument event: subscribers are called in the order they were added.
class CompleteEvent {
 public:
  using Id = int;
  /// The id removes the subscriber again.
  Id Add(std::function<void()> subscriber);
  /// Unknown or already removed ids are ignored.
  void Remove(Id id);
  /// A subscriber may add or remove subscribers while it runs; one removed meanwhile is
  /// not called, one added meanwhile waits for the next raise.
  void Raise();
  size_t Count() const { return subscribers_.size(); }

 private:
  std::vector<std::pair<Id, std::function<void()>>> subscribers_;
  Id nextId_ = 1;
};

class AutoType : public Component {
 public:
  static constexpr const char* kTypeName = "AutoType";
  static void Describe(TypeBuilder<AutoType>& type);

  float letterPause = 0.2f;  ///< game seconds between letters
  std::string message;
  Weak<Text> textField;
  Weak<AudioSource> audio;  ///< the player on this object, if any; its clip is the click
  bool canType = false;
  /// Raised once at the end of each typing run, finished or stopped.
  CompleteEvent OnComplete;

  /// Appends `_message` to `_textField` letter by letter; the label is not cleared first.
  void TypeText(std::string _message, Weak<Text> _textField);
  /// The running routine leaves its loop at the next letter and still raises OnComplete.
  void StopTyping();

  void OnStart() override;

 private:
  Routine TypeRoutine();
};

}  // namespace didud
