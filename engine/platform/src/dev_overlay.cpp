#include "engine/platform/dev_overlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "object_browser.h"

namespace didud {

namespace {

constexpr float kFontPixels = 16.0f;
constexpr float kMargin = 10.0f;

double NowSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Show-only panels: they never take focus or the pointer from the game.
constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;

}  // namespace

// ImGui keeps a current context per process; each call below makes this overlay's current
// first, so two runtimes' overlays never draw into each other.
struct DevOverlay::Gui {
  ImGuiContext* context = nullptr;
  bool sdlReady = false, glReady = false;

  ~Gui() {
    ImGui::SetCurrentContext(context);
    if (glReady) ImGui_ImplOpenGL3_Shutdown();
    if (sdlReady) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
  }
};

DevOverlay::DevOverlay(Runtime& runtime, DevOverlayDef def)
    : runtime_(runtime), def_(std::move(def)), browser_(std::make_unique<ObjectBrowser>(runtime)) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  if (!window || !context) {
    runtime_.Log().Warning("developer overlay: no SDL window with a current GL context: off");
    return;
  }
  auto gui = std::make_unique<Gui>();
  gui->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(gui->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini left in the working folder
  io.LogFilename = nullptr;
  const std::string& font = def_.fontFile;
  if (font.empty() || !io.Fonts->AddFontFromFileTTF(font.c_str(), kFontPixels))
    io.Fonts->AddFontDefault();
  ImGui::StyleColorsDark();
  gui->sdlReady = ImGui_ImplSDL2_InitForOpenGL(window, context);
  gui->glReady = gui->sdlReady && ImGui_ImplOpenGL3_Init(std::string(ContextGlslVersion()).c_str());
  bool ready = gui->glReady;
  gui_ = std::move(gui);
  if (!ready) {
    runtime_.Log().Warning("developer overlay: Dear ImGui's backends did not start: off");
    gui_.reset();
  }
}

DevOverlay::~DevOverlay() = default;

bool DevOverlay::HandleEvent(const SDL_Event& event) {
  if (!gui_) return false;
  ImGui::SetCurrentContext(gui_->context);
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!browserShown_) return false;
  // Only what starts something: the game still sees every release and every move, so a
  // press it took is never left held.
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DevOverlay::Draw(glm::ivec2 screen) {
  (void)screen;  // the SDL backend reads the drawable's size from the window itself
  double now = NowSeconds();
  if (lastFrame_ >= 0) frames_.Add(now, now - lastFrame_);
  lastFrame_ = now;
  const InputState& input = runtime_.Input();
  if (input.GetKeyDown("F3")) statsShown_ = !statsShown_;
  if (input.GetKeyDown("F1")) helpShown_ = !helpShown_;
  if (input.GetKeyDown("F2")) browserShown_ = !browserShown_;
  if (!gui_ || !(statsShown_ || helpShown_ || browserShown_)) return;

  ImGui::SetCurrentContext(gui_->context);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (statsShown_) DrawStats();
  if (helpShown_) DrawHelp();
  if (browserShown_) browser_->Draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawStats() {
  // Bottom middle, between the joystick and the buttons: the game's counters, countdown and
  // map take the top of the screen.
  ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({display.x * 0.5f, display.y - kMargin}, ImGuiCond_Always, {0.5f, 1.0f});
  ImGui::SetNextWindowBgAlpha(0.65f);
  ImGui::Begin("Frame", nullptr, kPanelFlags);
  ImGui::Text("%.1f frames a second", frames_.FramesPerSecond());
  ImGui::Text("frame %.2f ms mean, %.2f ms worst", frames_.MeanMilliseconds(),
              frames_.WorstMilliseconds());
  if (def_.stats) {
    FrameStats stats = def_.stats();
    ImGui::Text("%d draw calls, %lld triangles", stats.drawCalls,
                static_cast<long long>(stats.triangles));
  }
  ImGui::End();
}

void DevOverlay::DrawHelp() {
  // In the window's points, which the SDL backend scales to the drawable.
  ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({display.x * 0.5f, display.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGui::Begin("Controls", nullptr, kPanelFlags);
  ImGui::TextUnformatted("Controls (F1 closes)");
  ImGui::Separator();
  if (ImGui::BeginTable("controls", 4, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg)) {
    for (const char* heading : {"to", "keyboard", "mouse or finger", "gamepad"})
      ImGui::TableSetupColumn(heading);
    ImGui::TableHeadersRow();
    for (const ControlHelp& control : def_.controls) {
      ImGui::TableNextRow();
      for (std::string_view cell :
           {control.action, control.keyboard, control.pointer, control.gamepad}) {
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(cell.data(), cell.data() + cell.size());
      }
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

}  // namespace didud
