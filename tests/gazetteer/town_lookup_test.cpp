#include "gazetteer/town_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gazetteer/country_names.h"
#include "gazetteer/gazetteer_fixture.h"

namespace mwq {
namespace {

using test::RealGazetteer;

// Expected towns and zones from GeoNames (cities500.txt).
struct NamedCase {
  const char* query;
  const char* name;
  const char* country;
  const char* region;
  const char* zone;
};

TEST(TownLookup, NamesFindTheirTown) {
  const NamedCase cases[] = {
      // case and accents
      {"sao paulo", "São Paulo", "BR", "27", "America/Sao_Paulo"},
      {"SÃO PAULO", "São Paulo", "BR", "27", "America/Sao_Paulo"},
      {"  Sao   Paulo ", "São Paulo", "BR", "27", "America/Sao_Paulo"},
      {"tromso", "Tromsø", "NO", "54", "Europe/Oslo"},
      {"TROMSØ", "Tromsø", "NO", "54", "Europe/Oslo"},
      {"zurich", "Zürich", "CH", "ZH", "Europe/Zurich"},
      {"Kuala Lumpur", "Kuala Lumpur", "MY", "14", "Asia/Kuala_Lumpur"},
      {"kathmandu", "Kathmandu", "NP", "3", "Asia/Kathmandu"},
      // the most populous of a name first
      {"Paris", "Paris", "FR", "11", "Europe/Paris"},
      {"springfield", "Springfield", "US", "MO", "America/Chicago"},
      {"Sydney", "Sydney", "AU", "02", "Australia/Sydney"},
      {"London", "London", "GB", "ENG", "Europe/London"},
      // qualifiers: a country code, a country's name, a region code
      {"Paris, US", "Paris", "US", "TX", "America/Chicago"},
      {"paris, united states", "Paris", "US", "TX", "America/Chicago"},
      {"Paris, TN, US", "Paris", "US", "TN", "America/Chicago"},
      {"Paris,fr", "Paris", "FR", "11", "Europe/Paris"},
      {"Springfield, IL, US", "Springfield", "US", "IL", "America/Chicago"},
      {"Springfield, US, IL", "Springfield", "US", "IL", "America/Chicago"},
      {"Springfield, MA", "Springfield", "US", "MA", "America/New_York"},
      {"Sydney, Canada", "Sydney", "CA", "07", "America/Glace_Bay"},
      {"London, CA", "London", "CA", "08", "America/Toronto"},
      {"Santiago, Chile", "Santiago", "CL", "12", "America/Santiago"},
      {"Delhi, USA", "Delhi", "US", "CA", "America/Los_Angeles"},
      {"Springfield, Illinois", "Springfield", "US", "IL", "America/Chicago"},
      // regions whose GeoNames codes are not ISO's: by name, and by the ISO code
      {"London, Ontario", "London", "CA", "08", "America/Toronto"},
      {"London, ON", "London", "CA", "08", "America/Toronto"},
      {"London, Ontario, Canada", "London", "CA", "08", "America/Toronto"},
      {"Frankfurt, Hesse", "Frankfurt am Main", "DE", "05", "Europe/Berlin"},
      {"Perth, Western Australia", "Perth", "AU", "08", "Australia/Perth"},
      // an alternate name of a large town before the main name of a village
      {"Kiev", "Kyiv", "UA", "12", "Europe/Kyiv"},
      {"Kiev, UA", "Kyiv", "UA", "12", "Europe/Kyiv"},
      {"Cologne", "Köln", "DE", "07", "Europe/Berlin"},
      {"Cologne, Germany", "Köln", "DE", "07", "Europe/Berlin"},
      {"Cologne, Deutschland", "Köln", "DE", "07", "Europe/Berlin"},
      {"Cologne, DEU", "Köln", "DE", "07", "Europe/Berlin"},
      {"Cologne, Italy", "Cologne", "IT", "09", "Europe/Rome"},
      {"Makkah", "Mecca", "SA", "14", "Asia/Riyadh"},
      {"Mecca", "Mecca", "SA", "14", "Asia/Riyadh"},
      {"مكة", "Mecca", "SA", "14", "Asia/Riyadh"},
      {"Madinah", "Medina", "SA", "05", "Asia/Riyadh"},
      {"Bombay", "Mumbai", "IN", "16", "Asia/Kolkata"},
      {"Peking", "Beijing", "CN", "22", "Asia/Shanghai"},
      {"Al Quds", "Jerusalem", "IL", "06", "Asia/Jerusalem"},
      {"القاهرة", "Cairo", "EG", "11", "Africa/Cairo"},
      {"Москва", "Moscow", "RU", "48", "Europe/Moscow"},
      {"東京", "Tokyo", "JP", "40", "Asia/Tokyo"},
      // the main name of a capital before an alternate of a larger town
      {"New Delhi", "New Delhi", "IN", "07", "Asia/Kolkata"},
  };
  for (const NamedCase& c : cases) {
    const TownMatches m = FindTowns(RealGazetteer(), c.query);
    ASSERT_FALSE(m.towns.empty()) << c.query;
    const GazetteerTown& t = m.towns.front().town;
    EXPECT_EQ(t.name, c.name) << c.query;
    EXPECT_EQ(t.country, c.country) << c.query;
    EXPECT_EQ(t.region, c.region) << c.query;
    EXPECT_EQ(t.zone, c.zone) << c.query;
  }
}

TEST(TownLookup, NamesNotInTheGazetteerFindNothing) {
  for (const char* query : {"Atlantis on Sea", "", "  ", ", FR", "Paris, ZZ", "Paris, FR, TX",
                            "Springfield, Narnia", "Pariss", "Paris\xff", "London, Tasmania"}) {
    const TownMatches m = FindTowns(RealGazetteer(), query);
    EXPECT_TRUE(m.towns.empty()) << query;
    EXPECT_EQ(m.total, 0u) << query;
  }
}

// Folding in every script: case (the Turkish dotted and dotless i too),
// accents, the Arabic hamza forms, taa marbuta and tatweel.
TEST(TownLookup, NamesFoldInEveryScript) {
  const std::vector<std::vector<const char*>> sameKeys = {
      {"İstanbul", "ISTANBUL", "istanbul", "İSTANBUL", "Istanbul"},
      {"ızmir", "IZMIR", "İzmir", "izmir"},
      {"القاهرة", "القاهره", "القــاهرة"},
      {"إسطنبول", "اسطنبول", "أسطنبول"},
      {"Москва", "МОСКВА", "москва"},
      {"Łódź", "LODZ", "lodz"},
  };
  for (const auto& keys : sameKeys) {
    for (const char* k : keys) EXPECT_EQ(RealGazetteer().Fold(k), RealGazetteer().Fold(keys[0])) << k;
  }
  EXPECT_EQ(RealGazetteer().Fold("İSTANBUL"), "istanbul");
  EXPECT_EQ(RealGazetteer().Fold("ızmir"), "izmir");
  // Cyrillic is not transliterated: Moskva finds Moscow as its own alternate name.
  EXPECT_NE(RealGazetteer().Fold("Москва"), "moskva");
  for (const char* query : {"Москва", "Moskva", "MOSKVA"}) {
    const TownMatches m = FindTowns(RealGazetteer(), query);
    ASSERT_FALSE(m.towns.empty()) << query;
    EXPECT_EQ(m.towns[0].town.name, "Moscow") << query;
  }
  for (const char* query : {"القاهرة", "القاهره", "ألقاهرة", "القـاهرة"}) {
    const TownMatches m = FindTowns(RealGazetteer(), query);
    ASSERT_FALSE(m.towns.empty()) << query;
    EXPECT_EQ(m.towns[0].town.name, "Cairo") << query;
  }
}

// Names come out as GeoNames spells them, whatever was typed.
TEST(TownLookup, NamesAreShownAsTheFileSpellsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"izmir", "İzmir"}, {"IZMIR", "İzmir"}, {"lodz", "Łódź"}, {"sanliurfa", "Şanlıurfa"}, {"koln", "Köln"}};
  for (const auto& [query, name] : cases) {
    const TownMatches m = FindTowns(RealGazetteer(), query);
    ASSERT_FALSE(m.towns.empty()) << query;
    EXPECT_EQ(m.towns[0].town.name, name) << query;
  }
}

// Every capital by its English name (countries-list 3.4.1) with its
// country's code: the capital of GeoNames where it marks one.
TEST(TownLookup, EveryCapitalIsFoundByItsEnglishName) {
  struct Capital {
    const char* name;
    const char* country;
  };
  const Capital capitals[] = {
      {"Georgetown", "AC"},
      {"Andorra la Vella", "AD"},
      {"Abu Dhabi", "AE"},
      {"Kabul", "AF"},
      {"Saint John's", "AG"},
      {"The Valley", "AI"},
      {"Tirana", "AL"},
      {"Yerevan", "AM"},
      {"Luanda", "AO"},
      {"Buenos Aires", "AR"},
      {"Pago Pago", "AS"},
      {"Vienna", "AT"},
      {"Canberra", "AU"},
      {"Oranjestad", "AW"},
      {"Mariehamn", "AX"},
      {"Baku", "AZ"},
      {"Sarajevo", "BA"},
      {"Bridgetown", "BB"},
      {"Dhaka", "BD"},
      {"Brussels", "BE"},
      {"Ouagadougou", "BF"},
      {"Sofia", "BG"},
      {"Manama", "BH"},
      {"Gitega", "BI"},
      {"Porto-Novo", "BJ"},
      {"Gustavia", "BL"},
      {"Hamilton", "BM"},
      {"Bandar Seri Begawan", "BN"},
      {"Sucre", "BO"},
      {"Kralendijk", "BQ"},
      {"Brasília", "BR"},
      {"Nassau", "BS"},
      {"Thimphu", "BT"},
      {"Gaborone", "BW"},
      {"Minsk", "BY"},
      {"Belmopan", "BZ"},
      {"Ottawa", "CA"},
      {"West Island", "CC"},
      {"Kinshasa", "CD"},
      {"Bangui", "CF"},
      {"Brazzaville", "CG"},
      {"Bern", "CH"},
      {"Yamoussoukro", "CI"},
      {"Avarua", "CK"},
      {"Santiago", "CL"},
      {"Yaoundé", "CM"},
      {"Beijing", "CN"},
      {"Bogotá", "CO"},
      {"San José", "CR"},
      {"Havana", "CU"},
      {"Praia", "CV"},
      {"Willemstad", "CW"},
      {"Flying Fish Cove", "CX"},
      {"Nicosia", "CY"},
      {"Prague", "CZ"},
      {"Berlin", "DE"},
      {"Djibouti", "DJ"},
      {"Copenhagen", "DK"},
      {"Roseau", "DM"},
      {"Santo Domingo", "DO"},
      {"Algiers", "DZ"},
      {"Quito", "EC"},
      {"Tallinn", "EE"},
      {"Cairo", "EG"},
      {"El Aaiún", "EH"},
      {"Asmara", "ER"},
      {"Madrid", "ES"},
      {"Addis Ababa", "ET"},
      {"Helsinki", "FI"},
      {"Suva", "FJ"},
      {"Stanley", "FK"},
      {"Palikir", "FM"},
      {"Tórshavn", "FO"},
      {"Paris", "FR"},
      {"Libreville", "GA"},
      {"London", "GB"},
      {"St. George's", "GD"},
      {"Tbilisi", "GE"},
      {"Cayenne", "GF"},
      {"St. Peter Port", "GG"},
      {"Accra", "GH"},
      {"Gibraltar", "GI"},
      {"Nuuk", "GL"},
      {"Banjul", "GM"},
      {"Conakry", "GN"},
      {"Basse-Terre", "GP"},
      {"Malabo", "GQ"},
      {"Athens", "GR"},
      {"King Edward Point", "GS"},
      {"Guatemala City", "GT"},
      {"Hagåtña", "GU"},
      {"Bissau", "GW"},
      {"Georgetown", "GY"},
      {"City of Victoria", "HK"},
      {"Tegucigalpa", "HN"},
      {"Zagreb", "HR"},
      {"Port-au-Prince", "HT"},
      {"Budapest", "HU"},
      {"Jakarta", "ID"},
      {"Dublin", "IE"},
      {"Jerusalem", "IL"},
      {"Douglas", "IM"},
      {"New Delhi", "IN"},
      {"Diego Garcia", "IO"},
      {"Baghdad", "IQ"},
      {"Tehran", "IR"},
      {"Reykjavik", "IS"},
      {"Rome", "IT"},
      {"Saint Helier", "JE"},
      {"Kingston", "JM"},
      {"Amman", "JO"},
      {"Tokyo", "JP"},
      {"Nairobi", "KE"},
      {"Bishkek", "KG"},
      {"Phnom Penh", "KH"},
      {"South Tarawa", "KI"},
      {"Moroni", "KM"},
      {"Basseterre", "KN"},
      {"Pyongyang", "KP"},
      {"Seoul", "KR"},
      {"Kuwait City", "KW"},
      {"George Town", "KY"},
      {"Astana", "KZ"},
      {"Vientiane", "LA"},
      {"Beirut", "LB"},
      {"Castries", "LC"},
      {"Vaduz", "LI"},
      {"Colombo", "LK"},
      {"Monrovia", "LR"},
      {"Maseru", "LS"},
      {"Vilnius", "LT"},
      {"Luxembourg", "LU"},
      {"Riga", "LV"},
      {"Tripoli", "LY"},
      {"Rabat", "MA"},
      {"Monaco", "MC"},
      {"Chișinău", "MD"},
      {"Podgorica", "ME"},
      {"Marigot", "MF"},
      {"Antananarivo", "MG"},
      {"Majuro", "MH"},
      {"Skopje", "MK"},
      {"Bamako", "ML"},
      {"Naypyidaw", "MM"},
      {"Ulan Bator", "MN"},
      {"Saipan", "MP"},
      {"Fort-de-France", "MQ"},
      {"Nouakchott", "MR"},
      {"Plymouth", "MS"},
      {"Valletta", "MT"},
      {"Port Louis", "MU"},
      {"Malé", "MV"},
      {"Lilongwe", "MW"},
      {"Mexico City", "MX"},
      {"Kuala Lumpur", "MY"},
      {"Maputo", "MZ"},
      {"Windhoek", "NA"},
      {"Nouméa", "NC"},
      {"Niamey", "NE"},
      {"Kingston", "NF"},
      {"Abuja", "NG"},
      {"Managua", "NI"},
      {"Amsterdam", "NL"},
      {"Oslo", "NO"},
      {"Kathmandu", "NP"},
      {"Yaren", "NR"},
      {"Alofi", "NU"},
      {"Wellington", "NZ"},
      {"Muscat", "OM"},
      {"Panama City", "PA"},
      {"Lima", "PE"},
      {"Papeetē", "PF"},
      {"Port Moresby", "PG"},
      {"Manila", "PH"},
      {"Islamabad", "PK"},
      {"Warsaw", "PL"},
      {"Saint-Pierre", "PM"},
      {"Adamstown", "PN"},
      {"San Juan", "PR"},
      {"Ramallah", "PS"},
      {"Lisbon", "PT"},
      {"Ngerulmud", "PW"},
      {"Asunción", "PY"},
      {"Doha", "QA"},
      {"Saint-Denis", "RE"},
      {"Bucharest", "RO"},
      {"Belgrade", "RS"},
      {"Moscow", "RU"},
      {"Kigali", "RW"},
      {"Riyadh", "SA"},
      {"Honiara", "SB"},
      {"Victoria", "SC"},
      {"Khartoum", "SD"},
      {"Stockholm", "SE"},
      {"Singapore", "SG"},
      {"Jamestown", "SH"},
      {"Ljubljana", "SI"},
      {"Longyearbyen", "SJ"},
      {"Bratislava", "SK"},
      {"Freetown", "SL"},
      {"City of San Marino", "SM"},
      {"Dakar", "SN"},
      {"Mogadishu", "SO"},
      {"Paramaribo", "SR"},
      {"Juba", "SS"},
      {"São Tomé", "ST"},
      {"San Salvador", "SV"},
      {"Philipsburg", "SX"},
      {"Damascus", "SY"},
      {"Lobamba", "SZ"},
      {"Edinburgh of the Seven Seas", "TA"},
      {"Cockburn Town", "TC"},
      {"N'Djamena", "TD"},
      {"Port-aux-Français", "TF"},
      {"Lomé", "TG"},
      {"Bangkok", "TH"},
      {"Dushanbe", "TJ"},
      {"Fakaofo", "TK"},
      {"Dili", "TL"},
      {"Ashgabat", "TM"},
      {"Tunis", "TN"},
      {"Nuku'alofa", "TO"},
      {"Ankara", "TR"},
      {"Port of Spain", "TT"},
      {"Funafuti", "TV"},
      {"Taipei", "TW"},
      {"Dodoma", "TZ"},
      {"Kyiv", "UA"},
      {"Kampala", "UG"},
      {"Washington D.C.", "US"},
      {"Montevideo", "UY"},
      {"Tashkent", "UZ"},
      {"Vatican City", "VA"},
      {"Kingstown", "VC"},
      {"Caracas", "VE"},
      {"Road Town", "VG"},
      {"Charlotte Amalie", "VI"},
      {"Hanoi", "VN"},
      {"Port Vila", "VU"},
      {"Mata-Utu", "WF"},
      {"Apia", "WS"},
      {"Pristina", "XK"},
      {"Sana'a", "YE"},
      {"Mamoudzou", "YT"},
      {"Pretoria", "ZA"},
      {"Lusaka", "ZM"},
      {"Harare", "ZW"},
  };
  // A second capital, which GeoNames does not mark.
  const std::set<std::string> unmarked = {"Lobamba, SZ"};
  // Not among GeoNames' towns of 500 people, or of a territory it files under another code.
  const std::set<std::string> absent = {"Palikir, FM", "King Edward Point, GS", "City of Victoria, HK",
                                        "Diego Garcia, IO", "Fakaofo, TK"};
  // Territories GeoNames files as regions of St Helena, found by their ISO codes.
  const std::map<std::string, std::string> filedUnder = {{"Georgetown, AC", "SH"},
                                                         {"Edinburgh of the Seven Seas, TA", "SH"}};
  const Gazetteer& g = RealGazetteer();
  std::set<std::string> marked;  // countries whose capital GeoNames marks
  for (std::uint32_t n = 0; n < g.TownCount(); ++n) {
    if (g.IsCapital(n)) marked.insert(g.CountryCode(n));
  }
  for (const Capital& c : capitals) {
    const std::string query = std::string(c.name) + ", " + c.country;
    const TownMatches m = FindTowns(g, query);
    if (absent.contains(query)) {
      EXPECT_TRUE(m.towns.empty()) << query;
      continue;
    }
    ASSERT_FALSE(m.towns.empty()) << query;
    const auto filed = filedUnder.find(query);
    EXPECT_EQ(m.towns[0].town.country, filed == filedUnder.end() ? c.country : filed->second) << query;
    if (marked.contains(c.country) && !unmarked.contains(query)) {
      EXPECT_TRUE(m.towns[0].town.capital) << query << ": " << m.towns[0].town.name;
    }
  }
}

// The 500 most populous towns and every capital of the file by their
// GeoNames name: that town, or one before it that is larger by the ranking.
TEST(TownLookup, TheLargestTownsAndTheCapitalsAreFoundByTheirName) {
  const Gazetteer& g = RealGazetteer();
  std::vector<std::uint32_t> towns(g.TownCount());
  for (std::uint32_t n = 0; n < g.TownCount(); ++n) towns[n] = n;
  std::partial_sort(towns.begin(), towns.begin() + 500, towns.end(),
                    [&](std::uint32_t a, std::uint32_t b) { return g.Population(a) > g.Population(b); });
  towns.resize(500);
  for (std::uint32_t n = 0; n < g.TownCount(); ++n) {
    if (g.IsCapital(n)) towns.push_back(n);
  }
  ASSERT_GT(towns.size(), 700u);
  for (const std::uint32_t n : towns) {
    const GazetteerTown t = g.Town(n);
    const TownMatches m = FindTowns(g, t.name + ", " + t.country);
    ASSERT_FALSE(m.towns.empty()) << t.name;
    if (m.towns[0].number == n) continue;
    // Another town of the country named so: a larger one, found first by its own main name.
    const GazetteerTown& first = m.towns[0].town;
    EXPECT_GT(first.population, t.population) << t.name << ", " << t.country << " gives " << first.name;
    const bool listed =
        std::any_of(m.towns.begin(), m.towns.end(), [&](const TownMatch& o) { return o.number == n; });
    EXPECT_TRUE(listed || m.total > m.towns.size()) << t.name;
  }
}

// Each town by its name in the country's main language, in its own script.
TEST(TownLookup, TownsAreFoundByTheirNameInTheirLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"القاهرة", "Cairo"},     {"Москва", "Moscow"},     {"東京", "Tokyo"},      {"İstanbul", "Istanbul"},
      {"北京", "Beijing"},      {"تهران", "Tehran"},      {"الرياض", "Riyadh"},   {"بغداد", "Baghdad"},
      {"دمشق", "Damascus"},     {"ঢাকা", "Dhaka"},        {"Αθήνα", "Athens"},    {"서울", "Seoul"},
      {"Київ", "Kyiv"},         {"Warszawa", "Warsaw"},   {"München", "Munich"},  {"Wien", "Vienna"},
      {"Praha", "Prague"},      {"Roma", "Rome"},         {"Lisboa", "Lisbon"},   {"København", "Copenhagen"},
      {"ירושלים", "Jerusalem"}, {"مكة المكرمة", "Mecca"}, {"الجزائر", "Algiers"}, {"کراچی", "Karachi"},
  };
  for (const auto& [query, name] : cases) {
    const TownMatches m = FindTowns(RealGazetteer(), query);
    ASSERT_FALSE(m.towns.empty()) << query;
    EXPECT_EQ(m.towns[0].town.name, name) << query;
  }
}

// A name in several countries: the chosen town, then at most five others,
// most populous first, each with the text that picks it.
TEST(TownLookup, OthersOfTheNameComeWithWhatPicksThem) {
  const TownMatches m = FindTowns(RealGazetteer(), "paris");
  ASSERT_EQ(m.towns.size(), 1 + kOtherMatchesShown);
  EXPECT_GT(m.total, m.towns.size());
  EXPECT_EQ(m.towns[0].pick, "Paris, FR");
  EXPECT_EQ(m.towns[1].pick, "Paris, US");  // the most populous Paris of the US
  EXPECT_EQ(m.towns[1].town.region, "TX");
  EXPECT_EQ(m.towns[2].pick, "Paris, CA");
  EXPECT_EQ(m.towns[3].pick, "Paris, TN, US");
  for (std::size_t i = 1; i < m.towns.size(); ++i) {
    EXPECT_GE(m.towns[i - 1].town.population, m.towns[i].town.population) << i;
  }
}

// Whatever a match names as its pick finds that very town first.
TEST(TownLookup, EveryPickFindsItsTown) {
  for (const char* query : {"Paris", "Springfield", "San Jose", "Santiago", "London", "Delhi"}) {
    for (const TownMatch& other : FindTowns(RealGazetteer(), query).towns) {
      if (!other.pickIsUnique) continue;
      const TownMatches again = FindTowns(RealGazetteer(), other.pick);
      ASSERT_FALSE(again.towns.empty()) << other.pick;
      EXPECT_EQ(again.towns.front().number, other.number) << query << " -> " << other.pick;
    }
  }
}

TEST(TownLookup, QualifiersAreParsedAndFolded) {
  const TownQuery q = ParseTownQuery(RealGazetteer(), " Springfield ,  il ,, Ünited  States ");
  EXPECT_EQ(q.key, "springfield");
  EXPECT_THAT(q.qualifiers, ::testing::ElementsAre("il", "united states"));
}

// The country of a qualifier is matched the same in every locale: in a
// Turkish one the C library's tolower leaves I as it is.
TEST(TownLookup, CountriesMatchInATurkishLocale) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "tr_TR.UTF-8") == nullptr)
    GTEST_SKIP() << "no tr_TR.UTF-8 locale (script/bootstrap --tests makes it)";
  const TownMatches izmir = FindTowns(RealGazetteer(), "izmir, turkey");
  const TownMatches delhi = FindTowns(RealGazetteer(), "Delhi, INDIA");
  std::setlocale(LC_CTYPE, before.c_str());
  ASSERT_FALSE(izmir.towns.empty());
  EXPECT_EQ(izmir.towns[0].town.zone, "Europe/Istanbul");
  ASSERT_FALSE(delhi.towns.empty());
  EXPECT_EQ(delhi.towns[0].town.zone, "Asia/Kolkata");
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// The start of a name: the towns of exactly that name first, then the
// others so begun, each most populous first, up to the limit.
TEST(TownSearch, ExactNamesFirstThenTheRestByPopulation) {
  const TownMatches york = SearchTowns(RealGazetteer(), "york", 10);
  ASSERT_EQ(york.towns.size(), 10u);
  EXPECT_GT(york.total, 10u);
  EXPECT_EQ(york.towns[0].town.name, "York");
  EXPECT_EQ(york.towns[0].town.country, "GB");
  // Those of exactly that name, main or alternate, as a lookup orders them.
  const TownMatches exact = FindTowns(RealGazetteer(), "york");
  for (std::size_t i = 0; i < exact.towns.size(); ++i)
    EXPECT_EQ(york.towns[i].number, exact.towns[i].number) << i;

  // In the fixture: both towns named Kiev before Kievskiy, which is larger.
  const Gazetteer tiny = Gazetteer::FromBytes(test::TinyGazetteerBytes(), "tiny.mwg");
  const TownMatches kiev = SearchTowns(tiny, "kiev", 10);
  ASSERT_EQ(kiev.towns.size(), 3u);
  EXPECT_EQ(kiev.towns[0].pick, "Kyiv, UA");
  EXPECT_EQ(kiev.towns[1].pick, "Kiev, MD");
  EXPECT_EQ(kiev.towns[2].pick, "Kievskiy, RU");
  // An alternate name's start finds its town, once: Köln by Cologne and by Colonia.
  const TownMatches col = SearchTowns(tiny, "col", 10);
  ASSERT_EQ(col.total, 2u);
  EXPECT_EQ(col.towns[0].town.name, "Köln");
  EXPECT_EQ(col.towns[1].town.name, "Cologne");

  const TownMatches qualified = SearchTowns(RealGazetteer(), "new york, us", 1);
  ASSERT_EQ(qualified.towns.size(), 1u);
  EXPECT_EQ(qualified.towns[0].town.name, "New York City");
  EXPECT_EQ(SearchTowns(RealGazetteer(), "new york, fr", 5).total, 0u);
  EXPECT_EQ(SearchTowns(RealGazetteer(), " ", 5).total, 0u);
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// The fixture's towns: a capital of an alternate name against a village of
// that main name, and two towns of one name and population.
TEST(TownRanking, TheTownMeantComesFirst) {
  const Gazetteer tiny = Gazetteer::FromBytes(test::TinyGazetteerBytes(), "tiny.mwg");
  const std::pair<const char*, const char*> cases[] = {
      {"Kiev", "Kyiv, UA"},         {"Київ", "Kyiv, UA"},           {"Kiev, MD", "Kiev, MD"},
      {"Cologne", "Köln, DE"},      {"Cologne, IT", "Cologne, IT"}, {"Makkah", "Mecca, SA"},
      {"مكة المكرمة", "Mecca, SA"}, {"Hamilton", "Hamilton, BM"},   {"Hamilton, Australia", "Hamilton, AU"},
      {"Moskva", "Moscow, RU"},     {"القاهره", "Cairo, EG"},
  };
  for (const auto& [query, pick] : cases) {
    const TownMatches m = FindTowns(tiny, query);
    ASSERT_FALSE(m.towns.empty()) << query;
    EXPECT_EQ(m.towns[0].pick, pick) << query;
  }
  const TownMatches kiev = FindTowns(tiny, "kiev");
  ASSERT_EQ(kiev.total, 2u);
  EXPECT_EQ(kiev.towns[1].pick, "Kiev, MD");
}

TEST(TownRanking, ClosestNamesForANameThatMatchesNothing) {
  const Gazetteer tiny = Gazetteer::FromBytes(test::TinyGazetteerBytes(), "tiny.mwg");
  struct Case {
    const char* query;
    std::vector<std::string> picks;
  };
  const Case cases[] = {
      {"Kyiv", {"Kyiv, UA", "Kiev, MD"}},  // itself first
      {"Kiyv", {"Kyiv, UA", "Kiev, MD"}},
      {"Colgne", {"Köln, DE", "Cologne, IT"}},
      {"Parsi, US", {"Paris, US", "Paris, TN, US"}},
      {"Zurch", {"Zürich, CH"}},
      {"Xqzwvutsr", {}},
      {"Parsi, Narnia", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> picks;
    for (const TownMatch& m : ClosestTowns(tiny, c.query, 5).towns) picks.push_back(m.pick);
    EXPECT_EQ(picks, c.picks) << c.query;
  }
  // At most the limit, the closest first.
  const TownMatches paris = ClosestTowns(tiny, "Pariz", 2);
  ASSERT_EQ(paris.towns.size(), 2u);
  EXPECT_EQ(paris.towns[0].pick, "Paris, FR");
  EXPECT_EQ(paris.total, 3u);
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// A country by its English name or another in use, in any case; a name or a
// near name of none gives nothing.
TEST(CountryNames, ANameInAnyCaseGivesItsCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"United States", "US"},
      {"united states of america", "US"},
      {"USA", "US"},
      {"uk", "GB"},
      {"GREAT BRITAIN", "GB"},
      {"cote d'ivoire", "CI"},
      {"Ivory Coast", "CI"},
      {"Holland", "NL"},
      {"Netherlands", "NL"},
      {"Norway", "NO"},
      {"Aland Islands", "AX"},
      {"Saudi Arabia", "SA"},
      {"", ""},
      {"US", ""},
      {"United State", ""},
      {"United Statesx", ""},
      {"Atlantis", ""},
      {"Norway ", ""},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(CountryCodeNamed(name), code) << name;
  EXPECT_EQ(CountryCodeNamed(std::string(200, 'a')), "");
  // Every English name gives its own code back.
  for (const char* code : {"AD", "AE", "CD", "CG", "SA", "TR", "ZW"})
    EXPECT_EQ(CountryCodeNamed(CountryName(code)), code) << code;
}

}  // namespace
}  // namespace mwq
