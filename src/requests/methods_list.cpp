#include "requests/methods_list.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "conventions/method.h"
#include "records/ascii_case.h"

namespace mwq::requests {

namespace {

using conventions::Method;

constexpr std::size_t kNameWidth = 14;

std::string Degrees(double angle) {
  char text[32];
  std::snprintf(text, sizeof text, "%g deg", angle);
  return text;
}

std::string IshaText(const Method& m) {
  if (m.ishaAngle > 0.0) return "Isha " + Degrees(m.ishaAngle);
  std::string text = "Isha " + std::to_string(m.ishaMinutes) + " min after Maghrib";
  if (m.ishaRamadanMinutes != m.ishaMinutes)
    text += " (" + std::to_string(m.ishaRamadanMinutes) + " in Ramadan)";
  return text;
}

std::string AdjustmentsText(const conventions::MinuteAdjustments& a) {
  std::string text;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == 0) continue;
    char item[32];
    std::snprintf(item, sizeof item, "%s%s %+d", text.empty() ? "" : ", ",
                  std::string(conventions::kPrayerNames[i]).c_str(), a[i]);
    text += item;
  }
  return text.empty() ? text : text + " min";
}

std::string ParametersText(const Method& m) {
  if (!m.computed)
    return "Fajr and Isha at the settings' angles (10-20 deg) and by 1/7 of the night; the default";
  std::string text = "Fajr " + Degrees(m.fajrAngle) + ", " + IshaText(m);
  if (m.maghribAngle > 0.0) text += ", Maghrib " + Degrees(m.maghribAngle);
  if (m.twilight == conventions::Twilight::kMoonsighting) text += ", bounded by the season's twilight";
  const std::string adjustments = AdjustmentsText(m.adjustments);
  if (!adjustments.empty()) text += "; " + adjustments;
  if (m.rounding == conventions::Rounding::kUp) text += "; times rounded up";
  return text;
}

nlohmann::ordered_json Adjustments(const conventions::MinuteAdjustments& a) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < a.size(); ++i) out[std::string(conventions::kPrayerNames[i])] = a[i];
  return out;
}

}  // namespace

std::string MethodsText() {
  std::string out;
  for (const Method& m : conventions::Methods()) {
    out += PadRight(std::string(m.name), kNameWidth) + ParametersText(m) + "\n";
    out +=
        std::string(kNameWidth, ' ') + std::string(m.authority) + "; source: " + std::string(m.source) + "\n";
  }
  return out;
}

std::string MethodsJson() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Method& m : conventions::Methods()) {
    nlohmann::ordered_json row = {{"name", m.name}, {"authority", m.authority}, {"source", m.source}};
    if (m.computed) {
      row["fajr_angle"] = m.fajrAngle;
      row["isha_angle"] = m.ishaAngle > 0.0 ? nlohmann::ordered_json(m.ishaAngle) : nullptr;
      const bool interval = m.ishaAngle <= 0.0;
      row["isha_minutes"] = interval ? nlohmann::ordered_json(m.ishaMinutes) : nullptr;
      row["isha_ramadan_minutes"] = interval ? nlohmann::ordered_json(m.ishaRamadanMinutes) : nullptr;
      row["maghrib_angle"] = m.maghribAngle > 0.0 ? nlohmann::ordered_json(m.maghribAngle) : nullptr;
      row["seasonal_twilight"] = m.twilight == conventions::Twilight::kMoonsighting;
      row["adjustments"] = Adjustments(m.adjustments);
      row["rounding"] = m.rounding == conventions::Rounding::kUp ? "up" : "nearest";
    }
    list.push_back(std::move(row));
  }
  return list.dump(2) + "\n";
}

}  // namespace mwq::requests
