#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/graphics_screen.h"
#include "platform/plugin_library.h"
#include "platform/printer.h"

namespace mwq {

// The back-ends of the window, the sixel terminal and the spooler, each from
// its plugin, loaded the first time it is used. While a plugin cannot be had,
// graphics do not open (the message says why) and the printer is not ready;
// every later use tries again.

class PluginWindow : public GraphicsBackend, public KeySource {
 public:
  explicit PluginWindow(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}
  GraphicsStatus Open(const GraphicsScreen& screen) override;
  void Close() override;
  void Present() override;
  // The window's keys once it is loaded; none before.
  std::optional<std::uint8_t> Poll() override;
  WaitPoint WaitOn() const override;

 private:
  std::vector<std::filesystem::path> folders_;
  std::unique_ptr<WindowPlugin> parts_;
};

class PluginSixel : public GraphicsBackend {
 public:
  PluginSixel(std::vector<std::filesystem::path> folders, int outFd, std::function<bool()> drawsSixel)
      : folders_(std::move(folders)), outFd_(outFd), drawsSixel_(std::move(drawsSixel)) {}
  GraphicsStatus Open(const GraphicsScreen& screen) override;
  void Close() override;
  void Present() override;
  bool IsOpen() const { return open_; }

 private:
  std::vector<std::filesystem::path> folders_;
  int outFd_;
  std::function<bool()> drawsSixel_;
  std::unique_ptr<GraphicsBackend> sixel_;
  bool open_ = false;
};

class PluginPrinter : public Printer {
 public:
  explicit PluginPrinter(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}
  bool Ready() override;
  bool SubmitText(const std::string& bytes) override;
  bool SubmitRaw(const std::string& bytes) override;
  bool TakesRaw() override;
  bool SubmitPicture(const std::string& png, bool landscape) override;
  // Why the plugin could not be loaded, after a failed use.
  const std::string& Error() const { return error_; }

 private:
  bool Load();
  std::vector<std::filesystem::path> folders_;
  std::unique_ptr<Printer> printer_;
  std::string error_;
};

}  // namespace mwq
