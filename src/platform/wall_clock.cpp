#include "platform/wall_clock.h"

#include <time.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <string_view>

namespace mwq {

bool SleepUntil(std::chrono::system_clock::time_point instant) {
  const auto since = instant.time_since_epoch();
  const auto whole = std::chrono::floor<std::chrono::seconds>(since);
  timespec until{};
  until.tv_sec = static_cast<time_t>(whole.count());
  until.tv_nsec =
      static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - whole).count());
  int error = 0;
  // An absolute time needs no adjusting when a signal cuts in: sleep again.
  while ((error = clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &until, nullptr)) == EINTR) {
  }
  return error == 0;
}

namespace {

bool IsZoneFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  char magic[4] = {};
  std::ifstream in(path, std::ios::binary);
  return in.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "TZif";
}

// A POSIX rule begins with a name of three letters or more (or one in <>)
// and its offset from UTC: "EST5EDT", "<+03>-3", "UTC0".
bool IsPosixRule(std::string_view rule) {
  std::size_t at = 0;
  if (!rule.empty() && rule.front() == '<') {
    at = rule.find('>');
    if (at == std::string_view::npos) return false;
    ++at;
  } else {
    while (at < rule.size() && std::isalpha(static_cast<unsigned char>(rule[at]))) ++at;
    if (at < 3) return false;
  }
  if (at < rule.size() && (rule[at] == '+' || rule[at] == '-')) ++at;
  return at < rule.size() && std::isdigit(static_cast<unsigned char>(rule[at]));
}

}  // namespace

std::optional<std::string> UnusableTimeZoneVariable(const char* tz, const std::filesystem::path& zoneFolder) {
  if (tz == nullptr) return std::nullopt;
  std::string_view value = tz;
  const bool fileOnly = !value.empty() && value.front() == ':';
  if (fileOnly) value.remove_prefix(1);
  if (value.empty()) return std::nullopt;
  const std::filesystem::path named(value);
  if (IsZoneFile(named.is_absolute() ? named : zoneFolder / named)) return std::nullopt;
  if (!fileOnly && IsPosixRule(value)) return std::nullopt;
  return "TZ is \"" + std::string(tz) + "\", which is no time zone: today is the date in UTC";
}

}  // namespace mwq
