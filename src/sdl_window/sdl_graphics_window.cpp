/*
 * Shows a palette-indexed screen in an SDL window and queues what is typed there as DOS byte
 * codes. Open builds window, renderer and texture and keeps a pointer to the screen; Render turns
 * its pixels into ARGB and records the change count, which Present and PumpEvents compare to
 * decide whether to draw again. PumpEvents also fills the key queue that PollKey empties one byte
 * at a time. Close releases whatever Open had built, and Open uses it on its own failures too.
 */
#include "sdl_window/sdl_graphics_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace mwq {
namespace {

constexpr std::uint64_t kFrameMs = 16;  // at most one present per frame while drawing

struct KeyCode {
  SDL_Keycode sdl;
  std::uint8_t code;  // the DOS code, or the scan code of an extended key
  bool extended;
  bool keypad;  // a keypad key: navigation only with Num Lock off
};

// The function keys count up from kF1, so F10 is kF1 + 9. The keypad rows repeat the navigation
// codes with the keypad flag set, which lets Num Lock silence them.
constexpr KeyCode kKeys[] = {
    {SDLK_RETURN, key::kEnter, false, false},
    {SDLK_RETURN2, key::kEnter, false, false},
    {SDLK_KP_ENTER, key::kEnter, false, false},
    {SDLK_ESCAPE, key::kEscape, false, false},
    {SDLK_BACKSPACE, key::kBackspace, false, false},
    {SDLK_TAB, key::kTab, false, false},
    {SDLK_UP, key::kUp, true, false},
    {SDLK_DOWN, key::kDown, true, false},
    {SDLK_LEFT, key::kLeft, true, false},
    {SDLK_RIGHT, key::kRight, true, false},
    {SDLK_PAGEUP, key::kPgUp, true, false},
    {SDLK_PAGEDOWN, key::kPgDn, true, false},
    {SDLK_HOME, key::kHome, true, false},
    {SDLK_END, key::kEnd, true, false},
    {SDLK_INSERT, key::kInsert, true, false},
    {SDLK_DELETE, key::kDelete, true, false},
    {SDLK_F1, key::kF1, true, false},
    {SDLK_F2, key::kF1 + 1, true, false},
    {SDLK_F3, key::kF1 + 2, true, false},
    {SDLK_F4, key::kF1 + 3, true, false},
    {SDLK_F5, key::kF1 + 4, true, false},
    {SDLK_F6, key::kF1 + 5, true, false},
    {SDLK_F7, key::kF1 + 6, true, false},
    {SDLK_F8, key::kF1 + 7, true, false},
    {SDLK_F9, key::kF1 + 8, true, false},
    {SDLK_F10, key::kF1 + 9, true, false},
    {SDLK_KP_8, key::kUp, true, true},
    {SDLK_KP_2, key::kDown, true, true},
    {SDLK_KP_4, key::kLeft, true, true},
    {SDLK_KP_6, key::kRight, true, true},
    {SDLK_KP_9, key::kPgUp, true, true},
    {SDLK_KP_3, key::kPgDn, true, true},
    {SDLK_KP_7, key::kHome, true, true},
    {SDLK_KP_1, key::kEnd, true, true},
    {SDLK_KP_0, key::kInsert, true, true},
    {SDLK_KP_PERIOD, key::kDelete, true, true},
};

// Code points of a UTF-8 string; a broken sequence ends it.
std::vector<char32_t> DecodeUtf8(const char* s) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    // The high bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one; 0xE2 >> 4
    // is 14, so two. A stray continuation byte such as 0x80 matches no pattern and gives -1.
    int extra = *p < 0x80 ? 0 : (*p >> 5) == 6 ? 1 : (*p >> 4) == 14 ? 2 : (*p >> 3) == 30 ? 3 : -1;
    if (extra < 0) break;
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three more
    // bytes. C3 A9 starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? *p : *p & (0x3F >> extra);
    ++p;
    for (int i = 0; i < extra; ++i, ++p) {
      // The terminating zero fails this test as well, so a sequence cut short cannot run past the
      // end of the string.
      if ((*p & 0xC0) != 0x80) return out;
      cp = (cp << 6) | (*p & 0x3F);
    }
    out.push_back(cp);
  }
  return out;
}

std::uint64_t NowMs() { return SDL_GetTicks64(); }

// How every failure to find a display begins: the user reads it in the
// warning box in place of the graphics system's message.
constexpr const char* kNoDisplay = "no graphics display: ";

bool DrawsNowhere(const char* driver) {
  return driver == nullptr || SDL_strcasecmp(driver, "offscreen") == 0 ||
         SDL_strcasecmp(driver, "dummy") == 0;
}

}  // namespace

std::vector<std::uint8_t> DosCodesForSdlKey(int sdlKeycode, int sdlModifiers) {
  const bool ctrl = sdlModifiers & KMOD_CTRL, alt = sdlModifiers & KMOD_ALT;
  // Ctrl+A gives 1 and Ctrl+Z gives 26. With Alt held too, the letter goes on to the table, which
  // has no letters, and gives nothing.
  if (ctrl && !alt && sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
    return {static_cast<std::uint8_t>(sdlKeycode - SDLK_a + 1)};
  for (const KeyCode& k : kKeys) {
    if (k.sdl != sdlKeycode) continue;
    if (k.keypad && (sdlModifiers & KMOD_NUM)) return {};  // the digit comes as text
    if (k.extended) return {key::kExtended, k.code};
    return {k.code};
  }
  return {};
}

std::vector<std::uint8_t> DosCodesForText(const char* utf8) {
  std::vector<std::uint8_t> codes;
  for (char32_t cp : DecodeUtf8(utf8))
    if (auto byte = UnicodeToCp437(cp)) codes.push_back(*byte);
  return codes;
}

SdlGraphicsWindow::SdlGraphicsWindow(std::string title) : title_(std::move(title)) {}

SdlGraphicsWindow::~SdlGraphicsWindow() { Close(); }

GraphicsStatus SdlGraphicsWindow::Open(const GraphicsScreen& screen) {
  Close();
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A variable set to an empty string counts as unset. SDL_VIDEODRIVER alone is enough to go on,
  // since it may name a driver that needs neither display.
  if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver))
    return {graph_result::kNotDetected, std::string(kNoDisplay) + "DISPLAY is not set"};

  // The terminal session owns SIGINT and SIGTERM; SDL must not turn them into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Must come before SDL_CreateTexture, because a texture takes its scale quality when it is
  // created.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the software renderer draws to X directly
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (display && *display)
      return {graph_result::kNotDetected, std::string(kNoDisplay) + "cannot open " + display};
    return {graph_result::kNotDetected, std::string(kNoDisplay) + SDL_GetError()};
  }
  // Set as soon as video is up, since Close shuts the subsystem down only when this is true.
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that draw nowhere, without a word.
  if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    Close();
    return {graph_result::kNotDetected, std::string(kNoDisplay) + "no X11 or Wayland found"};
  }

  // Filled in beforehand with the screen's own size, which gives a factor of 1 if the query leaves
  // it untouched.
  SDL_Rect usable{0, 0, kGraphicsWidth, kGraphicsHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  // A usable area of 1920 x 1050 gives min(3, 2) = 2, so a 1280 x 960 window; a display too small
  // for the screen still gets 1.
  scale_ = std::max(1, std::min(usable.w / kGraphicsWidth, usable.h / kGraphicsHeight));
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kGraphicsWidth * scale_, kGraphicsHeight * scale_, SDL_WINDOW_RESIZABLE);
  // Scaling a 640 x 480 picture by whole factors needs no GPU, and the software
  // renderer works on every X server, Xvfb and remote displays included.
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kGraphicsWidth, kGraphicsHeight);
  // One test covers all three creations, as each is tried only when the one before it worked. The
  // error text is copied before Close, whose SDL calls could change it.
  if (!texture_) {
    GraphicsStatus status{graph_result::kError,
                          std::string("Cannot open a graphics window: ") + SDL_GetError()};
    Close();
    return status;
  }

  SDL_SysWMinfo info;
  // SDL needs the caller's version filled in before it will describe the window. Off X11, eventFd_
  // keeps the -1 that Close gave it.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
    eventFd_ = ConnectionNumber(info.info.x11.display);
  SDL_StartTextInput();
  // Only the address is kept, so the screen must outlive the open window.
  screen_ = &screen;
  // Render converts as many pixels as this buffer holds, so it has to be sized before the first
  // call.
  argb_.assign(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight, 0);
  Render();
  return {};
}

// Works on a half-built window and can be called again, since null handles are skipped. The
// texture goes before the renderer because destroying a renderer frees its textures too.
void SdlGraphicsWindow::Close() {
  keys_.clear();
  screen_ = nullptr;
  eventFd_ = -1;
  closeSeen_ = false;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (!videoStarted_) return;
  videoStarted_ = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // A zero mask means that no other SDL subsystem is running, so a full shutdown takes nothing
  // from another user.
  if (SDL_WasInit(0) == 0) SDL_Quit();  // SDL's own connections (D-Bus) go too
}

// Uses the screen, renderer and texture unchecked: Open calls it once all are set, and the other
// callers test window_ first.
void SdlGraphicsWindow::Render() {
  std::uint32_t lut[kGraphicsColours];
  for (int i = 0; i < kGraphicsColours; ++i) {
    const Rgb c = screen_->ColourOf(i);
    // Alpha is fixed at opaque; red 0xAA, green 0x55 and blue 0 become 0xFFAA5500. The table is
    // rebuilt on each call, so a changed palette shows at the next redraw.
    lut[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  const std::uint8_t* pixels = screen_->Pixels();
  for (std::size_t i = 0; i < argb_.size(); ++i) argb_[i] = lut[pixels[i] & 0x0F];
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), kGraphicsWidth * 4);

  // Whole factors keep every screen pixel the same size; a window smaller
  // than the screen gets the picture shrunk to fit instead.
  int w = kGraphicsWidth, h = kGraphicsHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Rect dest;
  // A 1500 x 1000 output gives a factor of 2: a 1280 x 960 picture with margins of 110 and 20.
  scale_ = std::min(w / kGraphicsWidth, h / kGraphicsHeight);
  if (scale_ >= 1) {
    dest = {(w - kGraphicsWidth * scale_) / 2, (h - kGraphicsHeight * scale_) / 2, kGraphicsWidth * scale_,
            kGraphicsHeight * scale_};
  } else {
    // Here scale_ is 0. A 320 x 400 output gives f = 0.5, so a 320 x 240 picture 80 rows down; the
    // lower bound of 1 keeps a tiny window from an empty rectangle.
    const double f = std::min(double(w) / kGraphicsWidth, double(h) / kGraphicsHeight);
    const int dw = std::max(1, int(kGraphicsWidth * f)), dh = std::max(1, int(kGraphicsHeight * f));
    dest = {(w - dw) / 2, (h - dh) / 2, dw, dh};
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);

  shownChanges_ = screen_->ChangeCount();
  lastPresentMs_ = NowMs();
  needsRedraw_ = false;
}

void SdlGraphicsWindow::Present() {
  // Testing window_ first matters, as screen_ is null while closed. No frame limit applies here,
  // unlike in PumpEvents.
  if (window_ && (needsRedraw_ || screen_->ChangeCount() != shownChanges_)) Render();
}

void SdlGraphicsWindow::PushCodes(const std::vector<std::uint8_t>& codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

void SdlGraphicsWindow::PumpEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
        // A plain letter gives no codes here; it is queued from its SDL_TEXTINPUT event, so it is
        // not entered twice.
        PushCodes(DosCodesForSdlKey(e.key.keysym.sym, e.key.keysym.mod));
        break;
      case SDL_TEXTINPUT:
        PushCodes(DosCodesForText(e.text.text));
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            keys_.push_back(key::kEscape);
            closeSeen_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            needsRedraw_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_QUIT:  // follows the close of the last window, which already gave ESC
        // A close followed by a quit queues one ESC, and a quit arriving alone still queues one.
        // Clearing the flag lets a later quit count again.
        if (!closeSeen_) keys_.push_back(key::kEscape);
        closeSeen_ = false;
        break;
      default:
        break;
    }
  }
  // A window needing repair is redrawn at once, while new drawing waits out the frame time; a
  // change held back stays pending, because shownChanges_ moves only in Render.
  if (needsRedraw_ || (screen_->ChangeCount() != shownChanges_ && NowMs() - lastPresentMs_ >= kFrameMs))
    Render();
}

std::optional<std::uint8_t> SdlGraphicsWindow::PollKey() {
  // An extended key fills two entries, so its scan code comes from the call after the one that
  // gave key::kExtended.
  if (keys_.empty()) return std::nullopt;
  std::uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

}  // namespace mwq
