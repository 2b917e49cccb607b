#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/file_io.h"

namespace mwq::test {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
  std::optional<GraphicsMode> fullScreen;  // set when the full-screen program was asked for
  ConventionChoice conventions;            // the full-screen program's
};

// RunCommandLine in-process with the streams captured; "mawqitar" comes first.
inline CliResult RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "mawqitar");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  CliResult r;
  const CommandLineResult result = RunCommandLine(static_cast<int>(args.size()), argv.data(), out, err);
  r.status = result.status;
  r.fullScreen = result.fullScreen;
  r.conventions = result.conventions;
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The world gazetteer in the folder, as a link to the real one or to the
// tests' eight towns.
inline std::filesystem::path RealGazetteer() {
  return std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data/gazetteer.mwg";
}
inline std::filesystem::path TinyGazetteer() {
  return std::filesystem::path(MAWQITAR_SOURCE_DIR) / "tests/gazetteer/tiny.mwg";
}
inline void LinkGazetteer(const std::filesystem::path& folder, const std::filesystem::path& gazetteer) {
  std::filesystem::create_symlink(gazetteer, folder / "gazetteer.mwg");
}

// Every file of a folder with its bytes: a run that only reads leaves it equal.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadWholeFile(entry.path()).value_or("<unreadable>");
  }
  return files;
}

inline std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(WithoutCr(text));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The CSV cells of a line; the tests' places have no quoted names.
inline std::vector<std::string> CsvCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (char c : line) {
    if (c == ',') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells.push_back(cell);
  return cells;
}

}  // namespace mwq::test
