#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mwq::test {

// One event as python3-icalendar read it (see read_calendar.py).
struct ReadEvent {
  std::string uid, summary, startUtc, startByOwnZone, transp, alarmMinutes, location, minutes;
};

struct ReadCalendar {
  int status = -1;  // the reader's exit status: 0 when it found no error in the file
  std::vector<ReadEvent> events;
};

inline std::string RunCalendarReader(const std::filesystem::path& file, int& status) {
  const std::string command = std::string("'") + MAWQITAR_PYTHON3 + "' '" + MAWQITAR_SOURCE_DIR +
                              "/tests/calendar_file/read_calendar.py' '" + file.string() + "'";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Writes the text to a file of its own and reads it back with the real reader.
inline ReadCalendar ReadWithIcalendar(const std::string& text) {
  std::string folder = (std::filesystem::temp_directory_path() / "mwq_ics_XXXXXX").string();
  if (!mkdtemp(folder.data())) return {};
  const std::filesystem::path file = std::filesystem::path(folder) / "times.ics";
  std::ofstream(file, std::ios::binary) << text;
  ReadCalendar result;
  std::stringstream lines(RunCalendarReader(file, result.status));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    f.resize(8);
    result.events.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
  }
  std::filesystem::remove_all(folder);
  return result;
}

}  // namespace mwq::test
