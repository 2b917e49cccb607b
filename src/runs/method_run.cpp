#include "runs/method_run.h"

#include <chrono>

#include "astro/astro_constants.h"
#include "astro/prayer_times.h"
#include "conventions/convention_day.h"
#include "conventions/country_methods.h"
#include "hijri/hijri_date.h"

namespace mwq {

namespace {

using conventions::Index;
using conventions::Prayer;

constexpr double kMinutesPerHour = 60.0;

// Ramadan, by the Umm al-Qura calendar, decides the interval of some
// methods' Isha; the others never ask.
class RamadanTest {
 public:
  explicit RamadanTest(const conventions::Method& method)
      : asked_(method.ishaRamadanMinutes != method.ishaMinutes) {}
  bool operator()(const Date& d) const {
    if (!asked_) return false;
    const std::chrono::year_month_day date{std::chrono::year(d.year), std::chrono::month(d.month),
                                           std::chrono::day(d.day)};
    return IsInRamadan(date, HijriCalendar::kUmmAlQura);
  }

 private:
  bool asked_;
};

conventions::ConventionRequest RequestFor(const Place& place, const ConventionChoice& choice, const Date& d,
                                          bool ramadan) {
  conventions::ConventionRequest r;
  r.place = {place.latitude, ReckonedLongitude(place), static_cast<double>(place.height)};
  r.year = d.year;
  r.month = d.month;
  r.day = d.day;
  r.method = choice.method;
  r.asr = choice.asr.value_or(conventions::AsrSchool::kStandard);
  r.highLatitude = choice.highLatitude;
  r.polar = choice.polar;
  r.nearestLatitude = choice.nearestLatitude;
  r.adjustments = choice.adjustments;
  r.ramadan = ramadan;
  r.fajrAngle = choice.fajrAngle;
  r.ishaAngle = choice.ishaAngle;
  return r;
}

// A time of the method onto a field of the day: its marker cleared and the
// clock time set, or the marker set and the field of `previous` kept.
void Take(const std::optional<int>& minutes, double clockOffset, double& field, double previous,
          std::int16_t* marker) {
  if (marker) *marker = minutes ? 0 : 1;
  field = minutes ? *minutes / kMinutesPerHour + clockOffset : previous;
}

// The messages of the times without a solution, in the order the classic
// day gives them.
std::vector<std::string_view> MessagesOf(const PrayerDay& d) {
  std::vector<std::string_view> out;
  if (d.noSunriseSunset == 1) out.push_back(kNoSunriseSunsetMessage);
  if (d.noFajr == 1) out.push_back(kNoFajrMessage);
  if (d.noIsha == 1) out.push_back(kNoIshaMessage);
  if (d.noAsr1 == 1) out.push_back(kNoAsr1Message);
  if (d.noAsr2 == 1) out.push_back(kNoAsr2Message);
  return out;
}

void TakeMethodDay(DayRun& day, const conventions::ConventionDay& c, double clockOffset,
                   const PrayerDay& previous) {
  const auto& m = c.minutes;
  PrayerDay& d = day.times;
  const bool sun = m[Index(Prayer::kSunrise)] && m[Index(Prayer::kMaghrib)];
  d.noSunriseSunset = sun ? 0 : 1;
  Take(m[Index(Prayer::kFajr)], clockOffset, d.fajr, previous.fajr, &d.noFajr);
  Take(m[Index(Prayer::kSunrise)], clockOffset, d.sunrise, previous.sunrise, nullptr);
  Take(m[Index(Prayer::kDhuhr)], clockOffset, d.noon, previous.noon, nullptr);
  Take(c.standardAsr, clockOffset, d.asr1, previous.asr1, &d.noAsr1);
  Take(c.hanafiAsr, clockOffset, d.asr2, previous.asr2, &d.noAsr2);
  Take(m[Index(Prayer::kMaghrib)], clockOffset, d.maghrib, previous.maghrib, nullptr);
  Take(m[Index(Prayer::kIsha)], clockOffset, d.isha, previous.isha, &d.noIsha);
  if (sun) {
    // The same day's sunrise stands for the next morning's, as in the classic columns.
    const double night = d.sunrise + astro::kHoursPerDay - d.maghrib;
    d.isha7 = d.maghrib + night / astro::kNightFraction;
    d.fajr7 = d.sunrise - night / astro::kNightFraction;
  } else {
    d.isha7 = previous.isha7;
    d.fajr7 = previous.fajr7;
  }
  day.messages = MessagesOf(d);
  day.standIn = conventions::TimeSource::kCalculated;
  for (const conventions::TimeSource source : c.source)
    if (source != conventions::TimeSource::kCalculated) day.standIn = source;
  for (const conventions::TimeSource source : {c.standardAsrSource, c.hanafiAsrSource})
    if (source != conventions::TimeSource::kCalculated) day.standIn = source;
}

// Classic keeps its own times; only the user's minutes go on those that happen.
void AdjustClassicDay(PrayerDay& d, const conventions::MinuteAdjustments& a) {
  auto add = [&a](double& field, Prayer prayer, bool happens) {
    if (happens) field += a[Index(prayer)] / kMinutesPerHour;
  };
  const bool sun = d.noSunriseSunset == 0;
  add(d.fajr, Prayer::kFajr, d.noFajr == 0);
  add(d.sunrise, Prayer::kSunrise, sun);
  add(d.noon, Prayer::kDhuhr, true);
  add(d.asr1, Prayer::kAsr, d.noAsr1 == 0);
  add(d.asr2, Prayer::kAsr, d.noAsr2 == 0);
  add(d.maghrib, Prayer::kMaghrib, sun);
  add(d.isha, Prayer::kIsha, d.noIsha == 0);
}

void Apply(DayRun& day, const Place& place, const ConventionChoice& choice, const PrayerDay& previous,
           const RamadanTest* ramadan) {
  if (!IsComputedMethod(choice)) {
    if (choice.adjustments != conventions::MinuteAdjustments{})
      AdjustClassicDay(day.times, choice.adjustments);
    return;
  }
  const bool inRamadan = ramadan && (*ramadan)(day.date);
  const conventions::ConventionDay c =
      conventions::ConventionDayFor(RequestFor(place, choice, day.date, inRamadan));
  const double clockOffset = place.refLongitude / astro::kDegreesPerHour + day.summerHour;
  TakeMethodDay(day, c, clockOffset, previous);
}

}  // namespace

void ChooseMethodOfCountry(ConventionChoice& choice, std::string_view country) {
  const conventions::CountryMethod& chosen = conventions::MethodOfCountry(country);
  const conventions::Parsed<const conventions::Method*> method = conventions::FindMethod(chosen.method);
  if (method.value) choice.method = *method.value;
  if (!choice.asr && chosen.hanafiAsr) choice.asr = conventions::AsrSchool::kHanafi;
  choice.why = chosen.why;
}

bool IsComputedMethod(const ConventionChoice& choice) { return choice.method && choice.method->computed; }

std::string MethodName(const ConventionChoice& choice) {
  return choice.method ? std::string(choice.method->name) : std::string(conventions::Methods().front().name);
}

conventions::AsrSchool AsrSchoolOf(const ConventionChoice& choice, const Settings& settings) {
  if (choice.asr) return *choice.asr;
  if (!IsComputedMethod(choice) && settings.asrChoice == 2) return conventions::AsrSchool::kHanafi;
  return conventions::AsrSchool::kStandard;
}

TwilightOfRun TwilightOf(const ConventionChoice& choice, const Settings& settings) {
  if (!IsComputedMethod(choice)) return {settings.fajrAngle, settings.ishaAngle};
  const conventions::Method& m = *choice.method;
  TwilightOfRun out{choice.fajrAngle.value_or(m.fajrAngle), choice.ishaAngle};
  if (!out.ishaAngle && m.ishaAngle > 0.0) out.ishaAngle = m.ishaAngle;
  if (!out.ishaAngle) {
    out.ishaMinutes = m.ishaMinutes;
    out.ishaRamadanMinutes = m.ishaRamadanMinutes;
  }
  out.seasonal = m.twilight == conventions::Twilight::kMoonsighting;
  return out;
}

void ApplyConvention(DayRun& day, const Place& place, const ConventionChoice& choice,
                     const PrayerDay& previous) {
  if (!IsComputedMethod(choice)) return Apply(day, place, choice, previous, nullptr);
  const RamadanTest ramadan(*choice.method);
  Apply(day, place, choice, previous, &ramadan);
}

}  // namespace mwq
