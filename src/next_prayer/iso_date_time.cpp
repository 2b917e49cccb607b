#include "next_prayer/iso_date_time.h"

#include <stdexcept>
#include <string>

namespace mwq {
namespace {

// Reads the text left to right; every step says whether it matched.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool TakeOneOf(std::string_view set, char& taken) {
    if (AtEnd() || set.find(text_[pos_]) == std::string_view::npos) return false;
    taken = text_[pos_++];
    return true;
  }
  // Exactly `count` decimal digits.
  bool Number(int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++pos_) {
      if (AtEnd() || text_[pos_] < '0' || text_[pos_] > '9') return false;
      value = value * 10 + (text_[pos_] - '0');
    }
    return true;
  }
  // Any digits, none kept (a fraction of a second).
  bool SkipDigits() {
    const std::size_t start = pos_;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

[[noreturn]] void Refuse(std::string_view text) {
  throw std::invalid_argument("\"" + std::string(text) +
                              "\" is not an ISO 8601 date and time such as 2026-02-18T14:15 or "
                              "2026-02-18T14:15:00+03:00");
}

std::optional<std::chrono::local_days> ReadDate(Cursor& in) {
  int y = 0, m = 0, d = 0;
  if (!in.Number(4, y) || !in.Take('-') || !in.Number(2, m) || !in.Take('-') || !in.Number(2, d)) return {};
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  if (!date.ok()) return {};
  return std::chrono::local_days{date};
}

std::optional<std::chrono::seconds> ReadTime(Cursor& in) {
  int h = 0, m = 0, s = 0;
  if (!in.Number(2, h) || !in.Take(':') || !in.Number(2, m)) return {};
  if (in.Take(':')) {
    if (!in.Number(2, s)) return {};
    char mark = 0;
    if (in.TakeOneOf(".,", mark) && !in.SkipDigits()) return {};
  }
  if (h > 23 || m > 59 || s > 59) return {};
  return std::chrono::hours{h} + std::chrono::minutes{m} + std::chrono::seconds{s};
}

// "Z", "+03:00", "+0300" or "+03"; nothing when the text has none.
bool ReadOffset(Cursor& in, std::optional<std::chrono::minutes>& offset) {
  char sign = 0;
  if (in.AtEnd()) return true;
  if (in.Take('Z') || in.Take('z')) {
    offset = std::chrono::minutes{0};
    return true;
  }
  int h = 0, m = 0;
  if (!in.TakeOneOf("+-", sign) || !in.Number(2, h)) return false;
  if (!in.AtEnd()) {
    in.Take(':');  // the minutes' colon is optional
    if (!in.Number(2, m)) return false;
  }
  if (h > 23 || m > 59) return false;
  offset = std::chrono::minutes{(sign == '-' ? -1 : 1) * (h * 60 + m)};
  return true;
}

}  // namespace

IsoDateTime ParseIsoDateTime(std::string_view text) {
  Cursor in(text);
  char separator = 0;
  const auto date = ReadDate(in);
  if (!date || !in.TakeOneOf("Tt ", separator)) Refuse(text);
  const auto time = ReadTime(in);
  IsoDateTime result;
  if (!time || !ReadOffset(in, result.offset) || !in.AtEnd()) Refuse(text);
  result.clock = *date + *time;
  return result;
}

std::chrono::sys_seconds InstantOf(const IsoDateTime& time, std::chrono::minutes offsetWhenNone) {
  const std::chrono::minutes offset = time.offset.value_or(offsetWhenNone);
  return std::chrono::sys_seconds{time.clock.time_since_epoch()} - offset;
}

}  // namespace mwq
