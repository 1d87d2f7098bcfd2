#pragma once
// What the dialog tests share: a headless runtime with every game type and the dialogs'
// clips, small scenes from JSON, the sounds that reached the output, and scene paths that
// reach inactive objects too.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "support/all_types.h"
#include "support/audio_fixture.h"
#include "support/scene_path.h"

namespace didud::test {

struct DialogFixture {
  HeadlessRuntime rt;

  /// `settings`: "key", "value" pairs that replace those of the settings file.
  explicit DialogFixture(std::vector<std::pair<std::string, std::string>> settings = {})
      : rt({.registerTypes = RegisterAllTypes, .settingOverrides = std::move(settings)}) {
    Constansts::Reset();
    for (const char* clip : {"Click", "DialogIn", "DialogOut", "Star"})
      AddClip(rt, clip, {.seconds = 0.2});
  }
  ~DialogFixture() { Constansts::Reset(); }

  void Load(const std::string& json) {
    ASSERT_TRUE(rt.LoadSceneFromJson("Dialogs", json)) << rt.Log().Recent().back().text;
  }
  /// A scene path ("/Canvas/Rate/Dialog"), inactive objects too.
  Object& At(std::string_view path) { return test::At(rt, path); }
  template <class T>
  T& Get(std::string_view path) {
    return *At(path).GetComponent<T>();
  }
  void Store(const PrefKey& key, int value) { saved::Write(rt.Prefs(), key, value); }
  int Stored(const PrefKey& key) { return saved::Read(rt.Prefs(), key); }
  /// Audible plays and one-shots of `clip` since record `from`.
  int Heard(const std::string& clip, size_t from = 0) {
    int heard = 0;
    const auto& records = Recording(rt).Records();
    for (size_t i = from; i < records.size(); ++i)
      heard += records[i].clip == clip && records[i].audible &&
               (records[i].event == AudioEvent::Play || records[i].event == AudioEvent::OneShot);
    return heard;
  }
  size_t Mark() { return Recording(rt).Records().size(); }
};

/// The click player every dialog looks up by name.
inline constexpr const char* kButtonSoundJson = R"(
  {"name": "ButtonSound", "components": [{"type": "AudioSource", "clip": "Click"}]})";

}  // namespace didud::test
