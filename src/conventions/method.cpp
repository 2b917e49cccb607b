#include "conventions/method.h"

#include <string>

namespace mwq::conventions {
namespace {

using Adjust = MinuteAdjustments;  // fajr, sunrise, dhuhr, asr, maghrib, isha

// The published parameters, one row an authority.
constexpr Method kMethods[] = {
    {"classic", "the classic calculation, the program's default", "this program", false},
    {"mwl", "Muslim World League", "Muslim World League, Makkah", true, 18.0, 17.0},
    {"isna", "Islamic Society of North America", "ISNA Fiqh Council, isna.net", true, 15.0, 15.0},
    {"egypt", "Egyptian General Authority of Survey", "Egyptian General Authority of Survey, Cairo", true,
     19.5, 17.5},
    {"karachi", "University of Islamic Sciences, Karachi", "University of Islamic Sciences, Karachi", true,
     18.0, 18.0},
    {"umm-al-qura", "Umm al-Qura University, Makkah", "Umm al-Qura calendar, ummulqura.org.sa", true, 18.5,
     0.0, 90, 120},
    {"gulf", "the Gulf region's fixed interval", "Gulf timetables: Fajr 19.5 degrees, Isha 90 minutes", true,
     19.5, 0.0, 90, 90},
    {"dubai", "General Authority of Islamic Affairs and Endowments, UAE", "awqaf.gov.ae monthly prayer times",
     true, 18.2, 18.2, 0, 0, 0.0, Adjust{0, -3, 3, 3, 3, 0}},
    {"kuwait", "Ministry of Awqaf and Islamic Affairs, Kuwait", "Kuwait Ministry of Awqaf timetables", true,
     18.0, 17.5},
    {"qatar", "Ministry of Endowments and Islamic Affairs, Qatar", "islam.gov.qa prayer timetables", true,
     18.0, 0.0, 90, 90},
    {"singapore", "Majlis Ugama Islam Singapura", "muis.gov.sg prayer timetable", true, 20.0, 18.0, 0, 0, 0.0,
     Adjust{0, 0, 1, 0, 0, 0}, Rounding::kUp},
    {"jakim", "Jabatan Kemajuan Islam Malaysia", "e-solat.gov.my, JAKIM", true, 20.0, 18.0},
    {"kemenag", "Kementerian Agama Republik Indonesia", "bimasislam.kemenag.go.id jadwal sholat", true, 20.0,
     18.0},
    {"tehran", "Institute of Geophysics, University of Tehran",
     "Institute of Geophysics, University of Tehran", true, 17.7, 14.0, 0, 0, 4.5},
    {"turkey", "Diyanet Isleri Baskanligi, Turkey", "namazvakitleri.diyanet.gov.tr", true, 18.0, 17.0, 0, 0,
     0.0, Adjust{0, -7, 5, 4, 7, 0}},
    {"moonsighting", "Moonsighting Committee Worldwide",
     "moonsighting.com, Khalid Shaukat's seasonal twilight", true, 18.0, 18.0, 0, 0, 0.0,
     Adjust{0, 0, 5, 0, 3, 0}, Rounding::kNearest, Twilight::kMoonsighting},
    {"france", "Union des Organisations Islamiques de France", "UOIF (Musulmans de France) at 12 degrees",
     true, 12.0, 12.0},
    {"russia", "Spiritual Administration of Muslims of Russia", "DUM RF timetables", true, 16.0, 15.0},
    // The ministry publishes its timetables, not its parameters: these are
    // the ones the timetables are found to follow (habous.gov.ma, Casablanca
    // January 2020, to the minute), Maghrib and Dhuhr 5 minutes on (tamkin).
    {"morocco", "Ministere des Habous et des Affaires Islamiques, Morocco",
     "fitted to the habous.gov.ma timetables (the ministry publishes no parameters)", true, 19.0, 17.0, 0, 0,
     0.0, Adjust{0, -4, 5, 0, 5, 0}},
};

}  // namespace

std::span<const Method> Methods() { return kMethods; }

Parsed<const Method*> FindMethod(std::string_view name) {
  std::string names;
  for (const Method& method : kMethods) {
    if (method.name == name) return Parsed<const Method*>::Ok(&method);
    names += names.empty() ? "" : ", ";
    names += method.name;
  }
  return Parsed<const Method*>::Fail("unknown method \"" + std::string(name) + "\" (" + names + ")");
}

}  // namespace mwq::conventions
