#include "next_prayer/next_prayer.h"

namespace mwq {
namespace {

// Keeps the earliest time after `now`; on a tie the one seen first (the
// day's order, today before tomorrow) stays.
void Consider(std::optional<NextPrayer>& best, const DayInstants& day, bool tomorrow,
              std::chrono::sys_seconds now) {
  for (const Prayer p : kAllPrayers) {
    const auto& t = day[p];
    if (!t || *t <= now || (best && *t >= best->instant)) continue;
    best = NextPrayer{p, *t, std::chrono::ceil<std::chrono::minutes>(*t - now), tomorrow};
  }
}

}  // namespace

std::optional<NextPrayer> FindNextPrayer(const DayInstants& today, const DayInstants& tomorrow,
                                         std::chrono::sys_seconds now) {
  std::optional<NextPrayer> best;
  Consider(best, today, false, now);
  Consider(best, tomorrow, true, now);
  return best;
}

}  // namespace mwq
