#include "platform/wall_clock.h"

#include <time.h>

#include <cerrno>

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

}  // namespace mwq
