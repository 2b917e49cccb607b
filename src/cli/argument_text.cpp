#include "cli/argument_text.h"

#include "cli/cli_errors.h"

namespace mwq::cli {

double ParseAngle(std::string_view option, std::string_view text, char positive, char negative,
                  double limit) {
  return AsUsage([&] { return requests::ParseAngle(option, text, positive, negative, limit); });
}

int ParseWholeNumber(std::string_view option, std::string_view text, int low, int high) {
  return AsUsage([&] { return requests::ParseWholeNumber(option, text, low, high); });
}

double ParseDecimal(std::string_view option, std::string_view text, double low, double high) {
  return AsUsage([&] { return requests::ParseDecimal(option, text, low, high); });
}

bool ParseYesNo(std::string_view option, std::string_view text) {
  return AsUsage([&] { return requests::ParseYesNo(option, text); });
}

Date ParseDate(std::string_view option, std::string_view text) {
  return AsUsage([&] { return requests::ParseDate(option, text); });
}

Date ParseDate(std::string_view option, std::string_view text, const Date& today) {
  return AsUsage([&] { return requests::ParseDate(option, text, today); });
}

Date ParseMonth(std::string_view option, std::string_view text) {
  return AsUsage([&] { return requests::ParseMonth(option, text); });
}

Date ParseYear(std::string_view option, std::string_view text) {
  return AsUsage([&] { return requests::ParseYear(option, text); });
}

}  // namespace mwq::cli
