#include "conventions/country_methods.h"

#include <array>

namespace mwq::conventions {

namespace {

constexpr std::array kCountries = {
    CountryMethod{"SA", "umm-al-qura", false, "Umm al-Qura University, Makkah, sets Saudi Arabia's times"},
    CountryMethod{"TR", "turkey", false, "the Diyanet sets Turkey's times"},
    CountryMethod{"EG", "egypt", false, "the Egyptian General Authority of Survey sets Egypt's times"},
    CountryMethod{"PK", "karachi", true,
                  "the University of Islamic Sciences, Karachi, with the Hanafi Asr of Pakistan"},
    CountryMethod{"IN", "karachi", true, "India's mosques keep Karachi's angles and the Hanafi Asr"},
    CountryMethod{"BD", "karachi", true, "Bangladesh's mosques keep Karachi's angles and the Hanafi Asr"},
    CountryMethod{"AF", "karachi", true, "Afghanistan's mosques keep Karachi's angles and the Hanafi Asr"},
    CountryMethod{"ID", "kemenag", false, "the Kementerian Agama sets Indonesia's times"},
    CountryMethod{"MY", "jakim", false, "JAKIM sets Malaysia's times"},
    CountryMethod{"BN", "jakim", false, "Brunei keeps Malaysia's JAKIM angles"},
    CountryMethod{"SG", "singapore", false, "MUIS sets Singapore's times"},
    CountryMethod{"IR", "tehran", false,
                  "the Institute of Geophysics, University of Tehran, sets Iran's times"},
    CountryMethod{"FR", "france", false, "the UOIF's 12 degrees are France's"},
    CountryMethod{"RU", "russia", false, "the Spiritual Administration of Muslims of Russia sets its times"},
    CountryMethod{"AE", "dubai", false, "the UAE's General Authority of Islamic Affairs sets its times"},
    CountryMethod{"KW", "kuwait", false, "the Ministry of Awqaf sets Kuwait's times"},
    CountryMethod{"QA", "qatar", false, "the Ministry of Endowments sets Qatar's times"},
    CountryMethod{"BH", "gulf", false, "Bahrain keeps the Gulf's 90-minute Isha"},
    CountryMethod{"OM", "gulf", false, "Oman keeps the Gulf's 90-minute Isha"},
    CountryMethod{"MA", "morocco", false, "the Ministry of Habous sets Morocco's times"},
    CountryMethod{"US", "isna", false, "ISNA's angles are North America's"},
    CountryMethod{"CA", "isna", false, "ISNA's angles are North America's"},
};

constexpr CountryMethod kElsewhere{"", "mwl", false,
                                   "no authority of the country is known here: the Muslim World League's"};

// Every row has a two-letter country and a method (that the method is one
// there is, the conventions' tests hold).
static_assert([] {
  for (const CountryMethod& c : kCountries)
    if (c.country.size() != 2 || c.method.empty()) return false;
  return true;
}());

}  // namespace

const CountryMethod& MethodOfCountry(std::string_view country) {
  for (const CountryMethod& c : kCountries)
    if (c.country == country) return c;
  return kElsewhere;
}

}  // namespace mwq::conventions
