#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace didud {

namespace {
// Thirty frames of 1/60 s add up to a hair under 0.5; the slack lets them end a 0.5 s clip.
constexpr double kEndSlack = 1e-9;
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<RecordingAudio>();
  recording_ = dynamic_cast<RecordingAudio*>(backend_.get());
  backend_->Bind(runtime_.Log(), runtime_.Time());
  // Never removed: the runtime drops its system list before it destroys this.
  runtime_.AddSystem(*this);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetPaused(bool paused) {
  bool was = OutputPaused();
  paused_ = paused;
  SyncOutput(was);
}

void AudioSystem::SetFocusPaused(bool paused) {
  bool was = OutputPaused();
  focusPaused_ = paused;
  SyncOutput(was);
}

void AudioSystem::SyncOutput(bool wasPaused) {
  if (OutputPaused() != wasPaused) backend_->SetPaused(OutputPaused());
}

const SoundClip& AudioSystem::LoadClip(std::string_view name) {
  if (name.empty()) return none_;
  if (auto known = clips_.find(name); known != clips_.end()) return *known->second;
  auto clip = std::make_unique<SoundClip>();
  clip->name = std::string(name);
  const AssetCatalogue& assets = runtime_.Assets();
  AppLog& log = runtime_.Log();
  if (!assets.Has(AssetKind::Sound, name)) {
    log.Error("sound \"{}\" is not in the asset catalogue: it plays silently", name);
  } else {
    clip->file = assets.FilePath(AssetKind::Sound, name);
    std::string error;
    if (clip->file.empty()) {
      log.Error("sound \"{}\": the catalogue names no file: it plays silently", name);
    } else if (!backend_->Load(*clip, error)) {
      clip->length = 0;
      clip->loaded = false;
      log.Error("sound \"{}\": {}: {}: it plays silently", name, clip->file, error);
    }
  }
  return *clips_.emplace(clip->name, std::move(clip)).first->second;
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const SoundClip& clip, bool oneShot,
                                float scale) {
  LiveVoice live;
  live.voice.id = nextVoice_++;
  live.voice.clip = &clip;
  live.voice.path = source.Owner().Path();
  live.voice.volume = ClampVolume(source.volume * scale);
  live.voice.loop = !oneShot && source.loop;
  live.voice.oneShot = oneShot;
  live.owner = &source;
  live.scale = scale;
  live.startFrame = runtime_.Time().Frame();
  live.backendLoops = live.voice.loop;
  backend_->Play(Refresh(live));
  // An empty clip is over as soon as it starts, looping or not; a paused one-shot is
  // dropped. Either way there is nothing left to time.
  if (clip.length <= 0 || (oneShot && OutputPaused())) return 0;
  voices_.push_back(std::move(live));
  return voices_.back().voice.id;
}

AudioSystem::LiveVoice* AudioSystem::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (LiveVoice& live : voices_)
    if (live.voice.id == id) return &live;
  return nullptr;
}

const Voice& AudioSystem::Refresh(LiveVoice& live) const {
  Voice& v = live.voice;
  v.audible = !OutputPaused() && !live.held && v.volume > 0 && v.clip->loaded && v.clip->length > 0;
  return v;
}

void AudioSystem::StopVoice(VoiceId id) {
  auto found = std::find_if(voices_.begin(), voices_.end(),
                            [id](const LiveVoice& live) { return live.voice.id == id; });
  if (id == 0 || found == voices_.end()) return;
  found->held = true;  // a stopped voice is heard no more
  backend_->Stop(Refresh(*found));
  voices_.erase(found);
}

void AudioSystem::StopVoices(const AudioSource& source) {
  // Collected first: StopVoice erases from the list this would walk.
  std::vector<VoiceId> ids;
  for (const LiveVoice& live : voices_)
    if (live.owner.Get() == &source) ids.push_back(live.voice.id);
  for (VoiceId id : ids) StopVoice(id);
}

void AudioSystem::HoldVoice(VoiceId id, bool held) {
  LiveVoice* live = Find(id);
  if (!live || live->held == held) return;
  live->held = held;
  if (held) {
    backend_->Pause(Refresh(*live));
  } else {
    backend_->Resume(Refresh(*live));
  }
}

void AudioSystem::UpdateVolume(const AudioSource& source) {
  for (LiveVoice& live : voices_) {
    if (live.owner.Get() != &source) continue;
    float volume = ClampVolume(source.volume * live.scale);
    if (volume == live.voice.volume) continue;
    live.voice.volume = volume;
    backend_->SetVolume(Refresh(live));
  }
}

void AudioSystem::UpdateLoop(VoiceId id, bool loop) {
  if (LiveVoice* live = Find(id)) live->voice.loop = loop;
}

void AudioSystem::Animate(double) {
  backend_->Poll();
  const double step = runtime_.Time().RealDelta();
  const uint64_t frame = runtime_.Time().Frame();
  const bool outputHeld = OutputPaused();
  for (size_t i = 0; i < voices_.size();) {
    LiveVoice& live = voices_[i];
    AudioSource* owner = live.owner.Get();
    if (!owner) {
      // The player went without its destroyed hook (it never ran); its sound goes too.
      live.held = true;
      backend_->Stop(Refresh(live));
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A voice started during this frame began at this frame's clock, so this frame's
    // step is not yet behind it.
    if (outputHeld || live.held || live.startFrame == frame) {
      ++i;
      continue;
    }
    live.position += step;
    const double length = live.voice.clip->length;
    if (live.position + kEndSlack < length) {
      ++i;
      continue;
    }
    if (live.voice.loop) {
      live.position = std::fmod(live.position + kEndSlack, length);
      if (!live.backendLoops) {
        // Looping was turned on mid-pass: the backend's pass has just ended, so start it
        // again, looping this time.
        live.backendLoops = true;
        backend_->Play(Refresh(live));
      }
      ++i;
      continue;
    }
    // Looping was turned off mid-pass: the backend would go on, so it is stopped here.
    if (live.backendLoops) {
      live.held = true;
      backend_->Stop(Refresh(live));
    }
    if (!live.voice.oneShot && owner->current_ == live.voice.id) owner->CurrentEnded();
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Register<AudioSource>();
}

}  // namespace didud
