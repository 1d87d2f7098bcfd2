#include "game/gameplay/auto_type.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace didud {

CompleteEvent::Id CompleteEvent::Add(std::function<void()> subscriber) {
  subscribers_.emplace_back(nextId_, std::move(subscriber));
  return nextId_++;
}

void CompleteEvent::Remove(Id id) {
  std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
}

void CompleteEvent::Raise() {
  // A copy, because a subscriber may change the list under us.
  auto calling = subscribers_;
  for (auto& [id, subscriber] : calling) {
    bool stillThere = std::any_of(subscribers_.begin(), subscribers_.end(),
                                  [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere) subscriber();
  }
}

void AutoType::Describe(TypeBuilder<AutoType>& type) {
  type.Field("letterPause", &AutoType::letterPause)
      .Field("message", &AutoType::message)
      .Field("textField", &AutoType::textField)
      .State("audio", &AutoType::audio)
      .State("canType", &AutoType::canType)
      .Method("StopTyping", &AutoType::StopTyping);
}

void AutoType::OnStart() {
  audio = Owner().GetComponent<AudioSource>();
}

void AutoType::TypeText(std::string _message, Weak<Text> _textField) {
  message = std::move(_message);
  textField = _textField;
  canType = true;
  StartRoutine(TypeRoutine());
}

void AutoType::StopTyping() {
  canType = false;
}

namespace {

// One letter as the player sees it: a whole UTF-8 sequence, so the label never shows half
// of an accented letter.
std::vector<std::string> Letters(const std::string& text) {
  std::vector<std::string> letters;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    length = std::min(length, text.size() - i);
    letters.push_back(text.substr(i, length));
    i += length;
  }
  return letters;
}

// 0.2f is a hair over 0.2 s; waited as it is, every pause would run a frame long at 60 fps.
double PauseSeconds(float seconds) {
  return std::round(static_cast<double>(seconds) * 1e6) / 1e6;
}

}  // namespace

Routine AutoType::TypeRoutine() {
  for (const std::string& letter : Letters(message)) {
    if (!canType) break;
    if (Text* label = textField.Get()) label->text += letter;
    if (AudioSource* click = audio.Get()) click->PlayOneShot(click->clip);
    co_await NextFrame();
    co_await Wait(PauseSeconds(letterPause));
  }
  co_await Wait(0.3);
  OnComplete.Raise();
}

}  // namespace didud
