/*
 * Builds and owns the engine's services, lends them to the core as plain pointers, and drives them
 * one frame at a time. Component types are registered before any service is built, and the
 * services are bound before the ad network is attached. Each frame advances the clock first, then
 * walks the phases in a fixed order, so a later phase works on what the earlier ones left.
 */
#include "engine/runtime/engine_runtime.h"

#include <filesystem>

#include "engine/ads/scripted_ad_network.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/frame_system.h"
#include "engine/core/log.h"
#include "engine/core/routine_runner.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/recording_device.h"
#include "engine/input/input.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_types.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "save_notice.h"

namespace didud {

namespace {
// Moves out only the fields the core takes. The backends, registerTypes and prefsVfs stay in
// `def`, which the constructor's body goes on reading after the base is built.
CoreDef CoreOf(RuntimeDef& def) {
  return CoreDef{.assetDir = std::move(def.assetDir),
                 .generatedDir = std::move(def.generatedDir),
                 .dataDir = std::move(def.dataDir),
                 .seed = def.seed,
                 .settingOverrides = std::move(def.settingOverrides),
                 .logToStderr = def.logToStderr};
}
}  // namespace

EngineRuntime::EngineRuntime(RuntimeDef def) : Runtime(CoreOf(def)) {
  RegisterUiTypes(Types());
  RegisterPhysicsTypes(Types());
  RegisterNavTypes(Types());
  RegisterAnimationTypes(Types());
  RegisterAudioTypes(Types());
  RegisterRenderTypes(Types());
  if (def.registerTypes) def.registerTypes(Types());
  device_ = def.device ? std::move(def.device) : std::make_unique<RecordingDevice>();
  ads_ = def.ads ? std::move(def.ads) : std::make_unique<ScriptedAdNetwork>();
  std::error_code ignored;
  // The error code keeps a failure from throwing, so construction goes on to the store even when
  // the folder could not be made. The path comes from DataDir() because def.dataDir has already
  // been moved from.
  std::filesystem::create_directories(DataDir(), ignored);
  prefs_ = std::make_unique<PrefsStore>(
      PrefsDef{.path = DataDir() + "/prefs.sqlite3", .vfs = std::move(def.prefsVfs)}, Log());
  input_ = std::make_unique<InputState>();
  tweens_ = std::make_unique<TweenManager>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
  // A null backend is passed on as it is; the device and the ads get their defaults here instead.
  audio_ = std::make_unique<AudioSystem>(*this, std::move(def.audio));
  physics_ = std::make_unique<PhysicsWorld>(*this);
  nav_ = std::make_unique<NavWorld>(*this);
  animation_ = std::make_unique<AnimationSystem>(*this);
  saveNotice_ = std::make_unique<SaveNotice>(*this);
  BindServices({.tweens = tweens_.get(),
                .input = input_.get(),
                .ui = ui_.get(),
                .physics = physics_.get(),
                .nav = nav_.get(),
                .animation = animation_.get(),
                .audio = audio_.get(),
                .prefs = prefs_.get(),
                .device = device_.get(),
                .ads = ads_.get()});
  ads_->Attach(*this);
  // Physics steps come before navigation and animation in each frame, in this order.
  AddSystem(*physics_);
  AddSystem(*nav_);
  AddSystem(*animation_);
}

EngineRuntime::~EngineRuntime() {
  // Runs while the services still exist: members are destroyed after this body but before the
  // base, so objects left to the base would outlive the services they may use.
  DestroyObjects();
}

void EngineRuntime::Step(double realSeconds) {
  EnterPhase(FramePhase::Posted);
  int fixedSteps = Time().Advance(realSeconds);
  RunPosted();
  ads_->BeginFrame(Time().RealNow());
  prefs_->RetryPending();
  // After the retry, so the notice sees the store as this frame's attempt left it.
  saveNotice_->Update(*prefs_);
  EnterPhase(FramePhase::Input);
  ui_->DispatchInput();
  EnterPhase(FramePhase::Starts);
  GetWorld().RunStarts();
  EnterPhase(FramePhase::Physics);
  // With two steps due, the order is world, systems, world, systems: components act before each
  // step of the simulation, not once for both. With none due, the phase does nothing.
  for (int i = 0; i < fixedSteps; ++i) {
    GetWorld().RunPhysicsSteps();
    for (FrameSystem* system : Systems()) system->PhysicsStep(GameClock::kFixedStep);
  }
  EnterPhase(FramePhase::Updates);
  GetWorld().RunUpdates();
  EnterPhase(FramePhase::Timers);
  Routines().RunDue(Time().Now());
  Delayed().RunDue(Time().Now(), Log());
  EnterPhase(FramePhase::Animation);
  for (FrameSystem* system : Systems()) system->Animate(Time().Delta());
  EnterPhase(FramePhase::Tweens);
  tweens_->Update(Time().Delta());
  EnterPhase(FramePhase::AfterUpdates);
  GetWorld().RunAfterUpdates();
  EnterPhase(FramePhase::Drawing);
  for (FrameSystem* system : Systems()) system->Draw();
  EnterPhase(FramePhase::End);
  EndFrame();
  // After the core's end of frame, so the destroys and any scene load there come before input
  // closes its own frame.
  input_->EndFrame();
  EnterPhase(FramePhase::Between);
}

}  // namespace didud
