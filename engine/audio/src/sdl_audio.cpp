#include "engine/audio/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"
#include "mix_limiter.h"
#include "wav_header.h"

namespace didud {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz

int MixVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The mixer sums its channels in floats without clipping, so the limiter sees the true
// sum; SDL converts the limited mix to whatever the sound card takes.
bool OpenFloatMix() {
  return Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, 2, kChunkFrames, nullptr,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) ==
         0;
}

void LimitMix(void* limiter, Uint8* stream, int bytes) {
  static_cast<MixLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                             static_cast<size_t>(bytes) / sizeof(float));
}
}  // namespace

struct SdlAudio::State {
  struct Channel {
    VoiceId voice = 0;  // 0: free, or left by a voice that ended on its own
    bool held = false;  // the player's own pause
  };
  // A player's voice asked for before the device was open.
  struct Waiting {
    VoiceId voice = 0;
    uint32_t slot = 0;
    bool loop = false;
    bool held = false;
    float volume = 1;
    std::string path;  // of the player, for the log
  };
  AppLog* log = nullptr;
  // The opener thread opens the device and then reads the clips asked for meanwhile, so
  // neither waits on the main thread. Until `settled`, `chunks`, `files` and `openEnded`
  // are shared under `mutex`; the opener writes openedOk and openError before it ends.
  // An SDL thread: SDL frees the error text it keeps per thread only for threads it made.
  SDL_Thread* opener = nullptr;
  std::mutex mutex;
  bool openEnded = false;
  bool openedOk = false;
  bool settled = false;  // the main thread has taken up the opening's result
  bool open = false;
  bool paused = false;
  bool playFailureLogged = false;
  std::string openError;
  std::vector<Mix_Chunk*> chunks;       // by SoundClip::slot; null for a clip read headers-only
  std::vector<std::string> files;       // by slot: clips for the opener to read, once open
  std::vector<std::string> unreadable;  // by the opener, for the main thread to log
  std::vector<Waiting> waiting;
  std::vector<Channel> channels;
  std::optional<MixLimiter> limiter;  // made with the device, used by its thread alone

  Waiting* WaitingFor(VoiceId id) {
    for (Waiting& w : waiting)
      if (w.voice == id) return &w;
    return nullptr;
  }
};

SdlAudio::SdlAudio() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.opener = SDL_CreateThread(
      [](void* data) {
        OpenDevice(*static_cast<State*>(data));
        return 0;
      },
      "didud audio", &s);
  if (!s.opener) {
    s.openError = std::string("the audio device's opener did not start: ") + SDL_GetError();
    s.openEnded = true;
  }
}

void SdlAudio::OpenDevice(State& s) {
  // Counted by SDL: the window's own SDL_Init is not disturbed by this or by the quit.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    s.openError = std::string("SDL audio did not start: ") + SDL_GetError();
  } else if (!OpenFloatMix()) {
    s.openError = std::string("the audio device did not open: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    s.limiter.emplace(frequency, channels);
    Mix_SetPostMix(LimitMix, &*s.limiter);
    s.openedOk = true;
  }
  std::unique_lock lock(s.mutex);
  for (size_t slot = 0; s.openedOk && slot < s.files.size(); ++slot) {
    if (s.files[slot].empty()) continue;
    std::string file = std::move(s.files[slot]);
    s.files[slot].clear();
    lock.unlock();
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    std::string error = chunk ? "" : file + ": " + Mix_GetError();
    lock.lock();
    s.chunks[slot] = chunk;
    if (!chunk) s.unreadable.push_back(std::move(error));
  }
  s.openEnded = true;
}

SdlAudio::~SdlAudio() {
  Settle(true);
  if (!state_->open) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : state_->chunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Bind(AppLog& log, const GameClock&) {
  state_->log = &log;
}

bool SdlAudio::Open() {
  return Settle(true);
}

void SdlAudio::Poll() {
  Settle(false);
}

bool SdlAudio::Settle(bool wait) {
  State& s = *state_;
  if (s.settled) return s.open;
  if (!wait) {
    std::lock_guard lock(s.mutex);
    if (!s.openEnded) return false;
  }
  if (s.opener) SDL_WaitThread(s.opener, nullptr);
  s.settled = true;
  s.files.clear();
  if (!s.openedOk) {
    s.waiting.clear();
    if (s.log) s.log->Error("audio: {}; every sound stays silent", s.openError);
    return false;
  }
  s.open = true;
  s.channels.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
  for (const std::string& error : s.unreadable)
    if (s.log) s.log->Error("audio: {}: it plays silently", error);
  s.unreadable.clear();
  std::vector<State::Waiting> waiting = std::move(s.waiting);
  s.waiting.clear();
  for (const State::Waiting& w : waiting) {
    Start(w.voice, w.slot, w.loop, w.volume, w.path);
    if (w.held) {
      int channel = ChannelOf(w.voice);
      if (channel >= 0) {
        s.channels[static_cast<size_t>(channel)].held = true;
        Mix_Pause(channel);
      }
    }
  }
  return true;
}

const std::string& SdlAudio::OpenError() const {
  return state_->openError;
}

int SdlAudio::PlayingChannels() const {
  return state_->open ? Mix_Playing(-1) : 0;
}

int SdlAudio::PausedChannels() const {
  // Counted here, not with Mix_Paused(-1): an idle channel may still carry the flag.
  int paused = 0;
  for (size_t i = 0; i < state_->channels.size(); ++i) {
    const int channel = static_cast<int>(i);
    if (Mix_Playing(channel) && Mix_Paused(channel)) ++paused;
  }
  return paused;
}

bool SdlAudio::Load(SoundClip& clip, std::string& error) {
  State& s = *state_;
  // Silent for now (or for good), but a clip still lasts as long as it would sound.
  auto fromHeader = [&] {
    std::optional<WavHeader> header = ReadWavHeader(clip.file, error);
    if (!header) return false;
    clip.length = header->Length();
    clip.loaded = true;
    clip.slot = static_cast<uint32_t>(s.chunks.size());
    s.chunks.push_back(nullptr);
    return true;
  };
  if (!s.settled) {
    std::lock_guard lock(s.mutex);
    if (!s.openEnded) {
      // The opener reads it once the device is open.
      if (!fromHeader()) return false;
      s.files.resize(s.chunks.size());
      s.files.back() = clip.file;
      return true;
    }
  }
  if (!Settle(false)) return fromHeader();
  Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // The chunk is already converted to the device's format, so its bytes give its length.
  const double frameBytes = double(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
  clip.length = frequency > 0 && frameBytes > 0 ? chunk->alen / (frameBytes * frequency) : 0;
  clip.loaded = true;
  clip.slot = static_cast<uint32_t>(s.chunks.size());
  s.chunks.push_back(chunk);
  return true;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
  const State& s = *state_;
  if (!s.open) return -1;
  // A channel whose voice ended by itself keeps the id until it is reused, so only one
  // that still plays counts.
  for (size_t i = 0; i < s.channels.size(); ++i)
    if (s.channels[i].voice == voice && Mix_Playing(static_cast<int>(i)))
      return static_cast<int>(i);
  return -1;
}

void SdlAudio::Play(const Voice& voice) {
  State& s = *state_;
  if (!voice.clip || !voice.clip->loaded) return;
  if (voice.oneShot && s.paused) return;
  if (!Settle(false)) {
    if (s.settled || voice.oneShot) return;
    auto same = [&](const State::Waiting& w) { return w.voice == voice.id; };
    std::erase_if(s.waiting, same);
    s.waiting.push_back({voice.id, voice.clip->slot, voice.loop, false, voice.volume, voice.path});
    return;
  }
  Start(voice.id, voice.clip->slot, voice.loop, voice.volume, voice.path);
}

void SdlAudio::Start(VoiceId id, uint32_t slot, bool loop, float volume, const std::string& path) {
  State& s = *state_;
  Mix_Chunk* chunk = slot < s.chunks.size() ? s.chunks[slot] : nullptr;
  if (!chunk) return;
  // A voice restarted to loop keeps its channel; anything else takes a free one, and more
  // channels are made when every one is busy.
  int channel = ChannelOf(id);
  if (channel < 0) channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    const int more = static_cast<int>(s.channels.size()) * 2;
    s.channels.resize(static_cast<size_t>(Mix_AllocateChannels(more)));
    channel = Mix_GroupAvailable(-1);
  }
  if (channel >= 0) {
    // Silent until it is set up: a voice started under the pause must not click out first.
    Mix_Volume(channel, 0);
  }
  if (channel < 0 || Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    if (!s.playFailureLogged && s.log)
      s.log->Error("audio: {}: a sound did not start: {}", path, Mix_GetError());
    s.playFailureLogged = true;
    return;
  }
  s.channels[static_cast<size_t>(channel)] = {id, false};
  if (s.paused) Mix_Pause(channel);
  Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Stop(const Voice& voice) {
  std::erase_if(state_->waiting, [&](const State::Waiting& w) { return w.voice == voice.id; });
  int channel = ChannelOf(voice.id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  state_->channels[static_cast<size_t>(channel)] = {};
}

void SdlAudio::Pause(const Voice& voice) {
  if (State::Waiting* w = state_->WaitingFor(voice.id)) w->held = true;
  int channel = ChannelOf(voice.id);
  if (channel < 0) return;
  state_->channels[static_cast<size_t>(channel)].held = true;
  Mix_Pause(channel);
}

void SdlAudio::Resume(const Voice& voice) {
  if (State::Waiting* w = state_->WaitingFor(voice.id)) w->held = false;
  int channel = ChannelOf(voice.id);
  if (channel < 0) return;
  state_->channels[static_cast<size_t>(channel)].held = false;
  if (!state_->paused) Mix_Resume(channel);
}

void SdlAudio::SetVolume(const Voice& voice) {
  if (State::Waiting* w = state_->WaitingFor(voice.id)) w->volume = voice.volume;
  int channel = ChannelOf(voice.id);
  if (channel >= 0) Mix_Volume(channel, MixVolume(voice.volume));
}

void SdlAudio::SetPaused(bool paused) {
  State& s = *state_;
  s.paused = paused;
  if (!s.open) return;
  // Channel by channel, not Mix_Resume(-1): a player's own pause outlasts the global one.
  for (size_t i = 0; i < s.channels.size(); ++i) {
    const int channel = static_cast<int>(i);
    if (s.channels[i].voice == 0 || !Mix_Playing(channel)) continue;
    if (paused) {
      Mix_Pause(channel);
    } else if (!s.channels[i].held) {
      Mix_Resume(channel);
    }
  }
}

}  // namespace didud
