#pragma once

#include <string>

#include "language/language.h"
#include "runs/timetable.h"

namespace mwq {

// The text of a day or a month in a language other than English, rendered
// from the timetable: a heading (the place, the date or the month, the
// zone), then the day's times one a line, or the month one day a row under
// the prayers' names. The English text is the copy, which these leave alone.
// Each line keeps its reading order; in a right-to-left language the place's
// name is isolated, so the line takes the language's direction. LF line ends.
std::string LanguageDayText(const TimetableQuery& query, const Timetable& table, const Language& language);
std::string LanguageMonthText(const TimetableQuery& query, const Timetable& table, const Language& language);

// The names of a day's times that JSON gives as "names": each column's key,
// and imsak, middle_of_night and last_third, to its name in the language.
std::vector<std::pair<std::string, std::string>> TimeNames(const Language& language);

}  // namespace mwq
