#include "report/saved_file_name.h"

#include "astro/calendar.h"
#include "records/ascii_case.h"

namespace mwq {

namespace {

constexpr std::size_t kNameCharacters = 6;
constexpr std::size_t kMonthLetters = 3;
constexpr std::string_view kFallbackStem = "PRAYER";  // a place name without letters or digits

std::string NameStem(std::string_view placeName) {
  std::string stem;
  for (char c : placeName) {
    if (stem.size() == kNameCharacters) break;
    if (IsLetterOrDigit(c)) stem += c;
  }
  return stem.empty() ? std::string(kFallbackStem) : stem;
}

}  // namespace

std::string SavedFileName(std::string_view placeName, RunKind kind, std::int16_t day, std::int16_t month) {
  std::string name = NameStem(placeName);
  if (kind == RunKind::kDay) name += std::to_string(day).substr(0, 2);
  return name + "." + UpperCaseText(MonthName(month).substr(0, kMonthLetters));
}

}  // namespace mwq
