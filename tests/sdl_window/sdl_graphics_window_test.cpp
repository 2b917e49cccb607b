#include "sdl_window/sdl_graphics_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/event_loop.h"
#include "platform/graphics_screen.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "sdl_window/sdl_key_source.h"
#include "support/scoped_env.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

// SDL's D-Bus connection leaves libdbus's global data behind: only a
// dbus_shutdown() would free it, and SDL does not call that.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace mwq {
namespace {

using namespace std::chrono_literals;
using test::ScopedEnv;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Runs a program (no shell) and returns its standard output, or nothing when
// it fails.
std::optional<std::string> RunProgram(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(out[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// A private X server on a display number it picks itself, so parallel tests
// never meet. Started and stopped by its process id.
class PrivateXvfb {
 public:
  explicit PrivateXvfb(const std::string& size) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = size + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    char c;
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(20ms);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& DisplayName() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A window dump in X's xwd format, read back as 0xRRGGBB per pixel.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::string raw;
  std::uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

std::optional<Shot> ParseXwd(const std::string& data) {
  auto card = [&](size_t i) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  };
  if (data.size() < 100) return std::nullopt;
  const std::uint32_t headerSize = card(0), width = card(4), height = card(5), byteOrder = card(7);
  const std::uint32_t bitsPerPixel = card(11), bytesPerLine = card(12), ncolours = card(19);
  const std::uint32_t masks[3] = {card(14), card(15), card(16)};
  const size_t start = headerSize + 12 * size_t{ncolours};
  if (bitsPerPixel != 32 || data.size() < start + size_t{bytesPerLine} * height) return std::nullopt;
  Shot shot;
  shot.width = int(width);
  shot.height = int(height);
  shot.raw = data;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + start + y * bytesPerLine + 4 * x;
      const std::uint32_t v = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24)
                                             : (std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      std::uint32_t rgb = 0;
      for (std::uint32_t mask : masks) {
        const int shift = __builtin_ctz(mask);
        rgb = rgb << 8 | ((v & mask) >> shift);
      }
      shot.rgb.push_back(rgb);
    }
  }
  return shot;
}

std::uint32_t Hex(Rgb c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }

// Asks the window to close as a window manager does: WM_DELETE_WINDOW. The X
// library is loaded here so the tests need no link to it.
bool SendWindowClose(const std::string& display, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11) return false;
  auto openDisplay = reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(x11, "XOpenDisplay"));
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
  auto sendEvent = reinterpret_cast<decltype(&XSendEvent)>(dlsym(x11, "XSendEvent"));
  auto closeDisplay = reinterpret_cast<decltype(&XCloseDisplay)>(dlsym(x11, "XCloseDisplay"));
  Display* d = openDisplay ? openDisplay(display.c_str()) : nullptr;
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = internAtom(d, "WM_PROTOCOLS", 0);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(internAtom(d, "WM_DELETE_WINDOW", 0));
  e.xclient.data.l[1] = CurrentTime;
  const bool sent = sendEvent(d, window, 0, NoEventMask, &e) != 0;
  closeDisplay(d);  // flushes
  return sent;
}

class SdlGraphicsWindowTest : public ::testing::Test {
 protected:
  void StartDisplay(const std::string& size = "1024x768") {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
      GTEST_SKIP() << "needs Xvfb and xdotool (packages xvfb, xdotool)";
    ASSERT_TRUE(OnPath("xwd")) << "needs xwd (package x11-apps) for screenshots";
    xvfb_ = std::make_unique<PrivateXvfb>(size);
    ASSERT_FALSE(xvfb_->DisplayName().empty()) << "Xvfb did not start";
    display_ = std::make_unique<ScopedEnv>("DISPLAY", xvfb_->DisplayName().c_str());
    driver_ = std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "x11");
  }

  void OpenWindow(const std::string& size = "1024x768") {
    StartDisplay(size);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(screen.Open(), graph_result::kOk) << screen.ErrorMessage();
    auto found = RunProgram({"xdotool", "search", "--sync", "--name", "^Mawqitar$"});
    ASSERT_TRUE(found) << "no window titled Mawqitar";
    windowId_ = std::stoul(found->substr(0, found->find('\n')));
    Settle();
  }

  // Lets the window take the X server's events for a moment.
  void Settle(std::chrono::milliseconds time = 150ms) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      window.PumpEvents();
      std::this_thread::sleep_for(5ms);
    }
  }

  Shot Screenshot() {
    auto dump = RunProgram({"xwd", "-silent", "-id", std::to_string(windowId_)});
    EXPECT_TRUE(dump) << "xwd failed";
    auto shot = ParseXwd(dump ? *dump : "");
    EXPECT_TRUE(shot) << "unreadable xwd dump";
    return shot ? *shot : Shot{};
  }

  // The window after a change the X server makes (a resize): screenshots
  // until `ready` holds, for up to five seconds.
  Shot ShotWhen(const std::function<bool(const Shot&)>& ready) {
    Shot shot;
    const auto end = std::chrono::steady_clock::now() + 5s;
    do {
      Settle(50ms);
      shot = Screenshot();
    } while (!ready(shot) && std::chrono::steady_clock::now() < end);
    return shot;
  }

  // Types keys into the window and collects the codes until `count` arrive.
  std::vector<int> Type(const std::vector<std::string>& keys, size_t count) {
    std::vector<std::string> args = {"xdotool", "windowfocus", "--sync", std::to_string(windowId_),
                                     "key",     "--delay",     "10"};
    args.insert(args.end(), keys.begin(), keys.end());
    EXPECT_TRUE(RunProgram(args)) << "xdotool key failed";
    return Collect(count);
  }

  std::vector<int> Collect(size_t count) {
    std::vector<int> codes;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (codes.size() < count && std::chrono::steady_clock::now() < end) {
      window.PumpEvents();
      while (auto code = window.PollKey()) codes.push_back(*code);
      std::this_thread::sleep_for(5ms);
    }
    Settle(100ms);  // nothing more may follow
    while (auto code = window.PollKey()) codes.push_back(*code);
    return codes;
  }

  // The server goes last: the window closes while it can still talk to it.
  std::unique_ptr<PrivateXvfb> xvfb_;
  std::unique_ptr<ScopedEnv> display_, driver_;
  SdlGraphicsWindow window;
  GraphicsScreen screen{&window};
  unsigned long windowId_ = 0;
};

TEST(SdlGraphicsWindowKeys, KeysWithoutTextGiveTheirDosCodes) {
  struct Case {
    SDL_Keycode key;
    int mod;
    std::vector<std::uint8_t> codes;
  };
  const Case cases[] = {
      {SDLK_RETURN, 0, {13}},       {SDLK_KP_ENTER, KMOD_NUM, {13}},
      {SDLK_ESCAPE, 0, {27}},       {SDLK_BACKSPACE, 0, {8}},
      {SDLK_TAB, 0, {9}},           {SDLK_UP, 0, {0, 72}},
      {SDLK_DOWN, 0, {0, 80}},      {SDLK_LEFT, 0, {0, 75}},
      {SDLK_RIGHT, 0, {0, 77}},     {SDLK_PAGEUP, 0, {0, 73}},
      {SDLK_PAGEDOWN, 0, {0, 81}},  {SDLK_HOME, 0, {0, 71}},
      {SDLK_END, 0, {0, 79}},       {SDLK_INSERT, 0, {0, 82}},
      {SDLK_DELETE, 0, {0, 83}},    {SDLK_F1, 0, {0, 59}},
      {SDLK_F5, 0, {0, 63}},        {SDLK_F10, 0, {0, 68}},
      {SDLK_KP_8, 0, {0, 72}},                                  // keypad arrows with Num Lock off
      {SDLK_KP_PERIOD, 0, {0, 83}}, {SDLK_KP_8, KMOD_NUM, {}},  // with Num Lock the digit comes as text
      {SDLK_c, KMOD_LCTRL, {3}},    {SDLK_a, 0, {}},            // letters come as text
      {SDLK_SPACE, 0, {}},          {SDLK_F11, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosCodesForSdlKey(c.key, c.mod), c.codes) << SDL_GetKeyName(c.key) << " mod " << c.mod;
}

TEST(SdlGraphicsWindowKeys, TextBecomesCodePage437) {
  struct Case {
    const char* utf8;
    std::vector<std::uint8_t> codes;
  };
  const Case cases[] = {
      {"aZ 1", {'a', 'Z', ' ', '1'}},
      {"\xC3\xA9", {130}},               // e acute
      {"\xC3\x9F\xCE\xB1", {225, 224}},  // sharp s, alpha
      {"\xE2\x96\x91", {176}},           // light shade
      {"\xE2\x82\xAC", {}},              // the euro sign is not in code page 437
      {"\xF0\x9F\x98\x80x", {'x'}},      // nor are emoji
      {"a\xC3", {'a'}},                  // cut short
      {"a\x80"
       "b",
       {'a'}},  // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(DosCodesForText(c.utf8), c.codes) << c.utf8;
}

TEST(SdlGraphicsWindowOpen, WithoutADisplayItSaysSo) {
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
      driver("SDL_VIDEODRIVER", nullptr);
  SdlGraphicsWindow window;
  GraphicsScreen screen(&window);
  EXPECT_EQ(screen.Open(), graph_result::kNotDetected);
  EXPECT_EQ(screen.ErrorMessage(), "no graphics display: DISPLAY is not set");
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(window.PollKey());
}

// SDL takes these without a word where there is no display, and draws nowhere.
TEST(SdlGraphicsWindowOpen, DriversThatDrawNowhereAreRefused) {
  for (const char* driver : {"offscreen", "dummy"}) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        chosen("SDL_VIDEODRIVER", driver);
    SdlGraphicsWindow window;
    GraphicsScreen screen(&window);
    EXPECT_EQ(screen.Open(), graph_result::kNotDetected) << driver;
    EXPECT_EQ(screen.ErrorMessage().rfind("no graphics display: ", 0), 0u) << screen.ErrorMessage();
    EXPECT_FALSE(window.IsOpen()) << driver;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << driver << ": video left running";
  }
}

TEST(SdlGraphicsWindowOpen, AnUnreachableDisplayIsReportedNotFatal) {
  ScopedEnv display("DISPLAY", ":65000"), driver("SDL_VIDEODRIVER", "x11");
  SdlGraphicsWindow window;
  GraphicsScreen screen(&window);
  EXPECT_EQ(screen.Open(), graph_result::kNotDetected);
  EXPECT_EQ(screen.ErrorMessage(), "no graphics display: cannot open :65000");
  EXPECT_FALSE(window.IsOpen());
}

TEST_F(SdlGraphicsWindowTest, ShowsTheScreenThroughThePaletteOnlyWhenPresented) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(window.Scale(), 1);  // 1024 x 768 has room for one times
  screen.SetFillStyle(FillStyle::kSolid, 4);
  screen.Bar(10, 10, 49, 29);
  screen.PutPixel(100, 200, 14);
  screen.PutPixel(639, 479, 9);
  Shot before = Screenshot();
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(before.height, 480);
  EXPECT_EQ(before.At(20, 20), 0x000000u);  // drawn, not yet shown

  screen.Flush();
  Shot shot = Screenshot();
  EXPECT_EQ(shot.At(10, 10), 0xAA0000u);
  EXPECT_EQ(shot.At(49, 29), 0xAA0000u);
  EXPECT_EQ(shot.At(50, 29), 0x000000u);
  EXPECT_EQ(shot.At(100, 200), 0xFFFF55u);
  EXPECT_EQ(shot.At(639, 479), 0x5555FFu);

  // The black-and-white view changes the palette, not the picture.
  screen.SetBkColor(15);
  for (int entry = 1; entry <= 15; ++entry) screen.SetPalette(entry, 0);
  screen.Flush();
  shot = Screenshot();
  EXPECT_EQ(shot.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(shot.At(20, 20), 0x000000u);
  EXPECT_EQ(screen.GetPixel(20, 20), 4);
}

TEST_F(SdlGraphicsWindowTest, WhileBusyPumpingShowsNewDrawingWithinAFrame) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  screen.PutPixel(5, 5, 15);
  Settle(60ms);  // PumpEvents alone, as the program does while it polls for keys
  EXPECT_EQ(Screenshot().At(5, 5), 0xFFFFFFu);
}

TEST_F(SdlGraphicsWindowTest, ALargeDisplayGetsAWholeFactor) {
  OpenWindow("1600x1200");
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(window.Scale(), 2);
  screen.PutPixel(10, 20, 12);
  screen.Flush();
  Shot shot = Screenshot();
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 960);
  for (auto [x, y] : {std::pair{20, 40}, {21, 40}, {20, 41}, {21, 41}}) EXPECT_EQ(shot.At(x, y), 0xFF5555u);
  EXPECT_EQ(shot.At(22, 40), 0x000000u);
  EXPECT_EQ(shot.At(19, 41), 0x000000u);
}

TEST_F(SdlGraphicsWindowTest, AResizedWindowIsRedrawnCentredOnBlack) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  screen.SetFillStyle(FillStyle::kSolid, 2);
  screen.Bar(0, 0, 639, 479);
  screen.Flush();
  auto resize = [this](int w, int h) {
    ASSERT_TRUE(RunProgram({"xdotool", "windowsize", "--sync", std::to_string(windowId_), std::to_string(w),
                            std::to_string(h)}));
  };
  auto green = [](const Shot& s, int x, int y) {
    return x < s.width && y < s.height && s.At(x, y) == 0x00AA00u;
  };

  // At the top left, so the larger sizes stay on the X screen for xwd.
  ASSERT_TRUE(RunProgram({"xdotool", "windowmove", "--sync", std::to_string(windowId_), "0", "0"}));
  resize(800, 500);
  Shot shot = ShotWhen([&](const Shot& s) { return s.width == 800 && green(s, 80, 10); });
  ASSERT_EQ(shot.width, 800);
  ASSERT_EQ(shot.height, 500);
  EXPECT_EQ(shot.At(80, 10), 0x00AA00u);    // the picture's top left corner
  EXPECT_EQ(shot.At(719, 489), 0x00AA00u);  // and its bottom right
  EXPECT_EQ(shot.At(79, 10), 0x000000u);
  EXPECT_EQ(shot.At(80, 9), 0x000000u);
  EXPECT_EQ(shot.At(720, 489), 0x000000u);
  EXPECT_EQ(window.Scale(), 1);

  resize(1000, 760);
  shot = ShotWhen([&](const Shot& s) { return s.width == 1000 && green(s, 180, 140); });
  EXPECT_EQ(shot.At(180, 140), 0x00AA00u);
  EXPECT_EQ(shot.At(179, 140), 0x000000u);

  // Smaller than the screen: shrunk to fit, proportions kept.
  resize(320, 300);
  shot = ShotWhen([&](const Shot& s) { return s.width == 320 && green(s, 0, 30); });
  EXPECT_EQ(shot.At(0, 30), 0x00AA00u);
  EXPECT_EQ(shot.At(319, 269), 0x00AA00u);
  EXPECT_EQ(shot.At(0, 29), 0x000000u);
  EXPECT_EQ(shot.At(319, 270), 0x000000u);
}

TEST_F(SdlGraphicsWindowTest, TypedKeysArriveAsDosCodes) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::vector<int> expected = {'a', 'A', '1', ' ', 13, 27, 8,  0, 72, 0, 80, 0, 75, 0, 77, 0,  73, 0,
                                     81,  0,   71,  0,   79, 0,  82, 0, 83, 0, 59, 0, 68, 3, 0,  72, 13, 'z'};
  const auto codes = Type({"a",      "A",    "1",     "space",  "Return", "Escape",   "BackSpace", "Up",
                           "Down",   "Left", "Right", "Prior",  "Next",   "Home",     "End",       "Insert",
                           "Delete", "F1",   "F10",   "ctrl+c", "KP_Up",  "KP_Enter", "z"},
                          expected.size());
  // As text: GoogleTest would cut the vectors short.
  EXPECT_EQ(::testing::PrintToString(codes), ::testing::PrintToString(expected));
}

TEST_F(SdlGraphicsWindowTest, ClosingTheWindowGivesOneEscape) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(SendWindowClose(std::getenv("DISPLAY"), windowId_));
  EXPECT_EQ(Collect(1), std::vector<int>{key::kEscape});
  EXPECT_TRUE(window.IsOpen());  // the program decides; ESC leaves the screen
}

TEST_F(SdlGraphicsWindowTest, ClosingGraphicsClosesTheWindowAndDropsItsKeys) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  Type({"x"}, 1);
  ASSERT_TRUE(RunProgram({"xdotool", "windowfocus", "--sync", std::to_string(windowId_), "key", "y"}));
  Settle();
  ASSERT_TRUE(window.HasKey());
  screen.Close();
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(window.HasKey());
  EXPECT_EQ(window.EventFd(), -1);
  EXPECT_FALSE(RunProgram({"xdotool", "search", "--name", "^Mawqitar$"}));  // no window left
  ASSERT_EQ(screen.Open(), graph_result::kOk);                              // and it opens again
  EXPECT_TRUE(window.IsOpen());
}

// The program's event loop over the window and a terminal (a pipe here):
// keys from both, a pause that keeps the window answering, and closing the
// window read as ESC.
TEST_F(SdlGraphicsWindowTest, TheEventLoopReadsTheWindowAndTheTerminalTogether) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  DecoderKeySource terminal(fds[0]);
  SdlKeySource windowKeys(window);
  TextScreen text;
  PollWaiter waiter;
  EventLoop loop(text, waiter);
  loop.AddSource(terminal);
  loop.AddSource(windowKeys);
  loop.SetGraphics(&screen);

  ASSERT_TRUE(RunProgram({"xdotool", "windowfocus", "--sync", std::to_string(windowId_), "key", "space"}));
  EXPECT_EQ(loop.ReadKey(), ' ');
  ASSERT_EQ(write(fds[1], "\033[B", 3), 3);
  EXPECT_EQ(loop.ReadKey(), 0);
  EXPECT_EQ(loop.ReadKey(), 80);

  // Drawn, then a pause: shown at once; a key typed meanwhile waits.
  screen.PutPixel(3, 3, 14);
  std::thread typist([this] {
    std::this_thread::sleep_for(100ms);
    RunProgram({"xdotool", "windowfocus", "--sync", std::to_string(windowId_), "key", "F1"});
  });
  const auto start = std::chrono::steady_clock::now();
  loop.Pause(600);
  typist.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, 600ms);
  EXPECT_EQ(Screenshot().At(3, 3), 0xFFFF55u);
  EXPECT_TRUE(loop.KeyPressed());
  EXPECT_EQ(loop.ReadKey(), 0);
  EXPECT_EQ(loop.ReadKey(), 59);

  ASSERT_TRUE(SendWindowClose(std::getenv("DISPLAY"), windowId_));
  EXPECT_EQ(loop.ReadKey(), key::kEscape);
  screen.Close();
  ASSERT_EQ(write(fds[1], "k", 1), 1);  // the terminal still works with the window gone
  EXPECT_EQ(loop.ReadKey(), 'k');
  close(fds[0]);
  close(fds[1]);
}

// Lines, circles, every glyph and every palette colour, as the window shows
// them, in colour and black on white. With MAWQITAR_SCREENSHOT_DIR set the
// dumps are kept there as test_picture.xwd and test_picture_bw.xwd
// (script/graphics_test_picture turns them into PNG files).
TEST_F(SdlGraphicsWindowTest, TestPicture) {
  OpenWindow();
  if (IsSkipped() || HasFatalFailure()) return;
  screen.SetColor(15);
  screen.OutTextXY(8, 4, "Mawqitar graphics: 16 colours, 256 glyphs, lines, circles");
  for (int c = 0; c < 16; ++c) {
    screen.SetFillStyle(FillStyle::kSolid, c);
    screen.Bar(8 + c * 38, 18, 8 + c * 38 + 33, 45);
    screen.SetColor(c == 15 ? 0 : 15);
    screen.OutTextXY(8 + c * 38 + 9, 28, std::to_string(c));
  }
  screen.SetColor(15);
  screen.Rectangle(7, 17, 615, 46);
  for (int ch = 0; ch < 256; ++ch) {
    screen.SetColor(ch < 128 ? 15 : 14);
    screen.OutTextXY(8 + (ch % 32) * 12, 56 + (ch / 32) * 12, std::string(1, static_cast<char>(ch)));
  }
  screen.SetColor(11);
  screen.OutTextXY(8, 160, "The quick brown fox jumps over the lazy dog. 0123456789");
  screen.OutTextXY(
      8, 172,
      "\xC9\xCD\xCD\xCB\xCD\xCD\xBB \xDA\xC4\xC2\xC4\xBF \xB0\xB1\xB2\xDB  \x18\x19\x1A\x1B \x1E\x1F");
  screen.OutTextXY(8, 180, "\xBA  \xBA  \xBA \xB3 \xB3 \xB3");
  screen.OutTextXY(8, 188, "\xC8\xCD\xCD\xCA\xCD\xCD\xBC \xC0\xC4\xC1\xC4\xD9");
  for (int i = 0; i <= 12; ++i) {
    screen.SetColor(1 + i % 15);
    screen.Line(400, 300, 400 + static_cast<int>(220 * std::cos(i * 3.14159265 / 24)),
                300 - static_cast<int>(220 * std::sin(i * 3.14159265 / 24)));
  }
  screen.SetColor(14);
  for (int r = 2; r <= 60; r += 6) screen.Circle(100, 330, r);
  screen.SetColor(13);
  screen.SetLineStyle(LineStyle::kDotted);
  screen.Rectangle(190, 260, 330, 400);
  screen.Line(190, 260, 330, 400);
  screen.SetLineStyle(LineStyle::kSolid);
  for (int c = 0; c < 16; ++c) screen.PutPixel(200 + c * 2, 410, c);
  screen.SetViewPort(1, 470, 638, 479, true);
  screen.ClearViewPort();
  screen.SetColor(15);
  screen.OutText("[P]rintout, [B]&W Display, SPACE BAR: Main Menu...");
  screen.Flush();

  Shot shot = Screenshot();
  ASSERT_EQ(shot.width, 640);
  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(shot.At(8 + c * 38 + 2, 20), Hex(screen.ColourOf(c))) << "colour " << c;
  for (int y = 0; y < 480; ++y)  // the window shows exactly the framebuffer
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(shot.At(x, y), Hex(screen.ColourOf(screen.At(x, y)))) << x << "," << y;
  const char* dir = std::getenv("MAWQITAR_SCREENSHOT_DIR");
  if (dir) std::ofstream(std::string(dir) + "/test_picture.xwd", std::ios::binary) << shot.raw;

  // The same picture black on white.
  screen.SetBkColor(15);
  for (int entry = 1; entry <= 15; ++entry) screen.SetPalette(entry, 0);
  screen.Flush();
  shot = Screenshot();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(shot.At(x, y), screen.At(x, y) ? 0x000000u : 0xFFFFFFu) << x << "," << y;
  if (dir) std::ofstream(std::string(dir) + "/test_picture_bw.xwd", std::ios::binary) << shot.raw;
}

}  // namespace
}  // namespace mwq
