// The window plugin: the SDL2 window and its keys, loaded by the full-screen
// program the first time graphics open.
#include "platform/plugin_library.h"
#include "sdl_window/sdl_graphics_window.h"
#include "sdl_window/sdl_key_source.h"

namespace {

class SdlParts : public mwq::WindowPlugin {
 public:
  mwq::GraphicsBackend& Window() override { return window_; }
  mwq::KeySource& Keys() override { return keys_; }

 private:
  mwq::SdlGraphicsWindow window_;
  mwq::SdlKeySource keys_{window_};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) mwq::WindowPlugin* mwq_window_plugin() {
  return new SdlParts;
}
