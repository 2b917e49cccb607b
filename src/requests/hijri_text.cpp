#include "requests/hijri_text.h"

#include <stdexcept>

namespace mwq::requests {

namespace {

// The calendar's message with the parameter named first.
template <typename Parse>
auto Parsed(const std::string& parameter, const std::string& text, Parse parse) {
  try {
    return parse(text);
  } catch (const std::invalid_argument& e) {
    throw BadParameter(parameter, parameter + ": " + e.what());
  }
}

}  // namespace

HijriChoice ParseHijriChoice(const std::string& calendar, const std::string& adjustment, Spelling spelling) {
  HijriChoice choice;
  if (!calendar.empty()) {
    choice.calendar = Parsed(ParameterName(spelling, "hijri"), calendar, ParseHijriCalendar);
    choice.asked = true;
  }
  if (!adjustment.empty())
    choice.adjustmentDays = Parsed(ParameterName(spelling, "hijri_adjust"), adjustment, ParseHijriAdjustment);
  return choice;
}

HijriReckoning ReckoningOf(const HijriChoice& choice) { return {choice.calendar, choice.adjustmentDays}; }

}  // namespace mwq::requests
