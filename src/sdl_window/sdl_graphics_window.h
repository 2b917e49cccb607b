#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace mwq {

// The DOS codes of a key that types no text (Enter, ESC, Backspace, Tab,
// arrows, PgUp/PgDn, Home/End, Ins/Del, F1-F10, Ctrl+letter), from its SDL
// key code and modifiers: one code, or 0 and a scan code. Empty for other
// keys: characters arrive as text and are turned into code page 437.
std::vector<std::uint8_t> DosCodesForSdlKey(int sdlKeycode, int sdlModifiers);

// The code page 437 bytes of typed text (UTF-8); characters code page 437
// lacks are left out, and a broken sequence ends the text.
std::vector<std::uint8_t> DosCodesForText(const char* utf8);

// The graphics screen in an SDL2 window titled "Mawqitar": shown through the
// current palette, enlarged by the largest whole factor that fits the window
// (the window opens at the largest that fits the display), centred on black;
// a window smaller than 640 x 480 gets the picture shrunk to fit. Keys typed
// into the window are queued as DOS codes; closing the window queues ESC (27)
// and leaves it open: the program closes graphics as after any ESC.
//
// Nothing here blocks. The program's event loop reads the
// window through SdlKeySource, which pumps the events (keeping the window
// alive and showing new drawing at most once per frame) and polls the keys;
// GraphicsScreen::Flush presents before the loop sleeps.
class SdlGraphicsWindow : public GraphicsBackend {
 public:
  explicit SdlGraphicsWindow(std::string title = "Mawqitar");
  ~SdlGraphicsWindow() override;
  SdlGraphicsWindow(const SdlGraphicsWindow&) = delete;
  SdlGraphicsWindow& operator=(const SdlGraphicsWindow&) = delete;

  // Opens the window on the display; graph_result::kNotDetected with a
  // message starting "no graphics display: " when there is none (DISPLAY
  // unset, no X server, only SDL's drivers that draw nowhere).
  GraphicsStatus Open(const GraphicsScreen& screen) override;
  void Close() override;  // also drops the keys not yet taken
  // Shows the screen now if it changed or the window needs redrawing.
  void Present() override;
  bool IsOpen() const { return window_ != nullptr; }

  // Handles what the window received (keys, expose, resize, close) without
  // waiting, and presents if the screen changed and a frame has passed.
  void PumpEvents();
  bool HasKey() const { return !keys_.empty(); }
  std::optional<std::uint8_t> PollKey();  // the next queued code, if any

  // The X connection's descriptor, readable when window events arrive; -1
  // when closed or not on X11. Call PumpEvents before polling it.
  int EventFd() const { return eventFd_; }

  int Scale() const { return scale_; }  // the factor of the last present; 0 when shrunk

 private:
  void Render();
  void PushCodes(const std::vector<std::uint8_t>& codes);

  std::string title_;
  const GraphicsScreen* screen_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> argb_;
  std::deque<std::uint8_t> keys_;
  int eventFd_ = -1;
  int scale_ = 1;
  bool videoStarted_ = false;
  bool needsRedraw_ = false;
  bool closeSeen_ = false;
  std::uint64_t shownChanges_ = 0;
  std::uint64_t lastPresentMs_ = 0;
};

}  // namespace mwq
