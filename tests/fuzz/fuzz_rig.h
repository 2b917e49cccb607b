#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "platform/headless.h"
#include "platform/text_screen.h"
#include "program/program.h"

namespace mwq::fuzz {

// A private folder made on the first call and removed when the fuzzer exits;
// every input is written into it under the name the program reads.
class WorkFolder {
 public:
  static const std::filesystem::path& Path() {
    static const WorkFolder folder;
    return folder.path_;
  }

 private:
  WorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mawqitar-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path path_;
};

inline void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

// A fresh Program on headless back-ends over the work folder.
struct Rig {
  TextScreen screen;
  HeadlessKeyboard keys{&screen};
  HeadlessDelay delay;
  HeadlessPrinter printer;
  Program program{screen, keys, delay, printer, WorkFolder::Path()};
};

}  // namespace mwq::fuzz
