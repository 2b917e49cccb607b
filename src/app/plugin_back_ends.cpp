#include "app/plugin_back_ends.h"

#include <utility>

namespace mwq {

namespace {

constexpr const char* kWindowPlugin = "window";
constexpr const char* kSixelPlugin = "sixel";
constexpr const char* kCupsPlugin = "cups";

}  // namespace

GraphicsStatus PluginWindow::Open(const GraphicsScreen& screen) {
  if (!parts_) {
    std::string error;
    auto* make = PluginFunction<WindowPlugin*()>(folders_, kWindowPlugin, "mwq_window_plugin", error);
    if (make == nullptr) return {graph_result::kNotDetected, "no graphics window: " + error};
    parts_.reset(make());
  }
  return parts_->Window().Open(screen);
}

void PluginWindow::Close() {
  if (parts_) parts_->Window().Close();
}

void PluginWindow::Present() {
  if (parts_) parts_->Window().Present();
}

std::optional<std::uint8_t> PluginWindow::Poll() {
  if (!parts_) return std::nullopt;
  return parts_->Keys().Poll();
}

WaitPoint PluginWindow::WaitOn() const {
  if (!parts_) return {};
  return parts_->Keys().WaitOn();
}

GraphicsStatus PluginSixel::Open(const GraphicsScreen& screen) {
  if (!sixel_) {
    std::string error;
    auto* make = PluginFunction<GraphicsBackend*(int, std::function<bool()>*)>(folders_, kSixelPlugin,
                                                                               "mwq_sixel_plugin", error);
    if (make == nullptr) return {graph_result::kNotDetected, "no graphics in the terminal: " + error};
    std::function<bool()> asked = drawsSixel_;
    sixel_.reset(make(outFd_, &asked));
  }
  GraphicsStatus status = sixel_->Open(screen);
  open_ = status.code == graph_result::kOk;
  return status;
}

void PluginSixel::Close() {
  if (sixel_) sixel_->Close();
  open_ = false;
}

void PluginSixel::Present() {
  if (sixel_) sixel_->Present();
}

bool PluginPrinter::Load() {
  if (printer_) return true;
  auto* make = PluginFunction<Printer*()>(folders_, kCupsPlugin, "mwq_cups_plugin", error_);
  if (make == nullptr) return false;
  printer_.reset(make());
  error_.clear();
  return true;
}

bool PluginPrinter::Ready() { return Load() && printer_->Ready(); }
bool PluginPrinter::SubmitText(const std::string& bytes) { return Load() && printer_->SubmitText(bytes); }
bool PluginPrinter::SubmitRaw(const std::string& bytes) { return Load() && printer_->SubmitRaw(bytes); }
// Without the plugin the raw path is taken, and refused there as not ready.
bool PluginPrinter::TakesRaw() { return !Load() || printer_->TakesRaw(); }
bool PluginPrinter::SubmitPicture(const std::string& png, bool landscape) {
  return Load() && printer_->SubmitPicture(png, landscape);
}

}  // namespace mwq
