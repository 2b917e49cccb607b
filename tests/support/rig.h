#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/headless.h"
#include "program/program.h"

namespace mwq::test {

// A fresh, empty folder, removed when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A Program on headless back-ends in its own empty working folder.
struct Rig {
  TempFolder folder;
  TextScreen screen;
  HeadlessKeyboard keys{&screen};
  HeadlessDelay delay;
  HeadlessPrinter printer;
  HeadlessGraphicsBackend graphicsBackend;  // set openResult to make opening graphics fail
  GraphicsScreen graphics{&graphicsBackend};
  Program program{screen, keys, delay, printer, folder.path(), &graphics};

  std::string Row(int row) const { return screen.RowText(row); }
  // The row without its trailing blanks.
  std::string Line(int row) const;
  std::string Dump() const { return ScreenDump(screen); }
};

std::string ReadFileOrEmpty(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace mwq::test
