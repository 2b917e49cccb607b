#include "language/language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "language/language_tags.h"
#include "language/mo_catalog.h"
#include "platform/file_io.h"
#include "requests/language_choice.h"

namespace mwq {
namespace {

using namespace std::chrono;

const std::filesystem::path kLocales = MAWQITAR_LOCALE_DIR;

std::string CatalogBytes(const std::string& code) {
  const std::optional<std::string> bytes = ReadWholeFile(kLocales / code / "LC_MESSAGES" / "mawqitar.mo");
  EXPECT_TRUE(bytes) << code;
  return bytes.value_or("");
}

// Each case: the variables as set (null: unset), the languages asked for.
struct EnvironmentCase {
  const char *language, *lcAll, *lcMessages, *lang;
  std::vector<std::string> wanted;
};

TEST(LanguagesOfEnvironment, ReadAsGettextReadsThem) {
  const EnvironmentCase cases[] = {
      {nullptr, nullptr, nullptr, "ar_SA.UTF-8", {"ar"}},
      {nullptr, nullptr, nullptr, "tr_TR.utf8@euro", {"tr"}},
      {"fr:tr", nullptr, nullptr, "de_DE.UTF-8", {"fr", "tr"}},  // LANGUAGE's list, best first
      {"xx:ms", nullptr, nullptr, "en_GB.UTF-8", {"xx", "ms"}},
      {"fr", "C", nullptr, "ar_SA.UTF-8", {}},             // the C locale: English, LANGUAGE aside
      {"fr", nullptr, nullptr, "POSIX", {}},               // so is POSIX
      {nullptr, "ru_RU.UTF-8", "fa_IR", "ar_SA", {"ru"}},  // LC_ALL before the others
      {nullptr, "", "fa_IR", "ar_SA", {"fa"}},             // an empty one is unset
      {"", nullptr, nullptr, "id_ID.UTF-8", {"id"}},
      {nullptr, nullptr, nullptr, nullptr, {}},
  };
  for (const EnvironmentCase& c : cases)
    EXPECT_EQ(LanguagesOfEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.wanted)
        << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(LanguagesOfAcceptLanguage, BestWeightFirst) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"tr-TR,tr;q=0.9,en;q=0.8", {"tr", "en"}},
      {"en;q=0.1, ms;q=0.9, tr;q=0.5", {"ms", "tr", "en"}},
      {"fr;q=0.5, ar;q=0.5, ru", {"ru", "fr", "ar"}},  // equal weights keep their order
      {"AR-sa ; Q=0.7, *;q=0.9", {"ar"}},              // "*" names none
      {"ar;q=0, fa", {"fa"}},                          // q=0: not wanted
      {"bn;q=high, ur;q=0.5", {"bn", "ur"}},           // a weight that does not parse counts as 1
      {"", {}},
      {",,;q=1,", {}},
  };
  for (const auto& [header, wanted] : cases) EXPECT_EQ(LanguagesOfAcceptLanguage(header), wanted) << header;
}

TEST(LanguageCodeOf, TakesTheLanguageAlone) {
  EXPECT_EQ(LanguageCodeOf("ar_SA.UTF-8"), "ar");
  EXPECT_EQ(LanguageCodeOf("pt-BR"), "pt");
  EXPECT_EQ(LanguageCodeOf("TR"), "tr");
  EXPECT_EQ(LanguageCodeOf("C.UTF-8"), "");
  EXPECT_EQ(LanguageCodeOf("../../etc"), "");  // never a path
  EXPECT_EQ(LanguageCodeOf(""), "");
}

TEST(MoCatalog, ReadsWhatMsgfmtMade) {
  std::string trouble;
  const std::optional<MoCatalog> catalog = MoCatalog::Parse(CatalogBytes("tr"), trouble);
  ASSERT_TRUE(catalog) << trouble;
  EXPECT_EQ(catalog->Find("Zuhr"), "Öğle");
  EXPECT_EQ(catalog->Find("Asr"), "İkindi");
  EXPECT_EQ(catalog->Find("no message of the program"), std::nullopt);
  EXPECT_NE(catalog->header().find("Language: tr"), std::string::npos);
}

// Every way a file can be short or wrong: never a crash, always a reason.
TEST(MoCatalog, RefusesEveryTruncationAndDamage) {
  const std::string good = CatalogBytes("ar");
  std::string trouble;
  ASSERT_TRUE(MoCatalog::Parse(good, trouble)) << trouble;
  for (std::size_t length = 0; length < good.size(); length += length < 64 ? 1 : 97) {
    trouble.clear();
    EXPECT_FALSE(MoCatalog::Parse(good.substr(0, length), trouble)) << length;
    EXPECT_FALSE(trouble.empty()) << length;
  }
  std::string garbage(4096, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
  EXPECT_FALSE(MoCatalog::Parse(garbage, trouble));
  // A good header with a table pointing past the end.
  std::string farTable = good;
  farTable[12] = farTable[13] = farTable[14] = farTable[15] = '\x7f';
  EXPECT_FALSE(MoCatalog::Parse(farTable, trouble));
  EXPECT_NE(trouble.find("leave"), std::string::npos) << trouble;
  // A translation whose bytes are not UTF-8.
  std::string latin = good;
  const std::size_t at = latin.find("\xd8\xa7");  // an alif, in some translation
  ASSERT_NE(at, std::string::npos);
  latin[at] = '\xff';
  EXPECT_FALSE(MoCatalog::Parse(latin, trouble));
}

TEST(MoCatalog, RefusesATranslationWithOtherArguments) {
  // Two messages by hand: the header, and one whose translation drops its %s.
  const auto word = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const std::string header = "Content-Type: text/plain; charset=UTF-8\n";
  const std::string message = "Time zone: %s", translation = "Saat dilimi";
  const std::uint32_t strings = 28 + 32;
  std::string file = word(0x950412de) + word(0) + word(2) + word(28) + word(44) + word(0) + word(0);
  file += word(0) + word(strings) + word(message.size()) + word(strings + 1);
  const std::uint32_t translations = strings + 1 + message.size() + 1;
  file += word(header.size()) + word(translations) + word(translation.size()) +
          word(translations + header.size() + 1);
  file += std::string(1, '\0') + message + '\0' + header + '\0' + translation + '\0';
  std::string trouble;
  EXPECT_FALSE(MoCatalog::Parse(file, trouble));
  EXPECT_NE(trouble.find("other arguments"), std::string::npos) << trouble;
}

TEST(ArgumentPlaces, CountsTheArguments) {
  EXPECT_EQ(ArgumentPlaces("%1$s %2$s in %3$s"), 3);
  EXPECT_EQ(ArgumentPlaces("%s now"), 1);
  EXPECT_EQ(ArgumentPlaces("100%% sure"), 0);
  EXPECT_EQ(ArgumentPlaces("%d items"), std::nullopt);
  EXPECT_EQ(ArgumentPlaces("%"), std::nullopt);
}

Language Loaded(const std::string& code) {
  std::vector<std::string> notices;
  Language language = requests::LoadLanguage(code, kLocales, requests::LanguageAsked::kByName, notices);
  EXPECT_TRUE(notices.empty()) << notices.front();
  return language;
}

TEST(Language, FormatsInTheTranslationsOrder) {
  const Language fa = Loaded("fa");
  // Persian puts the time left first.
  EXPECT_EQ(fa.Format("%1$s in %2$s", {"عصر", "۲:۵۳"}), "۲:۵۳ تا عصر");
  const Language english;
  EXPECT_EQ(english.Format("%1$s %2$s in %3$s", {"Asr", "15:53", "2:53"}), "Asr 15:53 in 2:53");
  EXPECT_EQ(english.Format("%s: ", {}), ": ");  // a missing argument is empty, never read past
}

TEST(Language, WritesDigitsInItsScript) {
  Language ar = Loaded("ar");
  EXPECT_EQ(ar.Digits("05:40"), "٠٥:٤٠");
  EXPECT_EQ(Loaded("ur").Digits("2027"), "۲۰۲۷");
  EXPECT_EQ(Loaded("tr").Digits("05:40"), "05:40");
  ar.KeepAsciiDigits();
  EXPECT_EQ(ar.Digits("05:40"), "05:40");
}

TEST(Language, IsolatesOnlyInRightToLeft) {
  EXPECT_EQ(Loaded("ar").Isolated("15:53"), "\u206615:53\u2069");
  EXPECT_EQ(Loaded("ar").IsolatedName("Mecca"), "\u2068Mecca\u2069");
  EXPECT_EQ(Loaded("ms").Isolated("15:53"), "15:53");
}

TEST(Language, NamesDatesFromCldr) {
  const year_month_day friday{year{2027}, January, day{1}};
  EXPECT_EQ(Loaded("tr").LongDate(friday), "1 Ocak 2027 Cuma");
  EXPECT_EQ(Loaded("ar").LongDate(friday), "الجمعة، ١ يناير ٢٠٢٧");
  EXPECT_EQ(Language().LongDate(friday), "Friday, 1 January 2027");
  EXPECT_EQ(Loaded("ru").MonthName(1), "январь");  // a heading's nominative
  EXPECT_EQ(Loaded("ms").HijriMonthName(9), "Ramadan");
  EXPECT_EQ(Loaded("tr").HijriMonthName(7), "Recep");
  EXPECT_EQ(Language().HijriMonthName(12), "Dhu al-Hijjah");  // English as the copies spell it
  EXPECT_EQ(Loaded("ms").PrayerName(Prayer::kZuhr, Friday), "Jumaat");
  EXPECT_EQ(Loaded("ms").PrayerName(Prayer::kZuhr, Thursday), "Zohor");
}

TEST(ShownWidth, CountsColumnsNotBytes) {
  EXPECT_EQ(ShownWidth("Öğle"), 4u);
  EXPECT_EQ(ShownWidth("سه‌شنبه"), 6u);    // the zero-width non-joiner takes none
  EXPECT_EQ(ShownWidth("\u2066٠٥:٤٠\u2069"), 5u);  // nor do the isolates
  EXPECT_EQ(PadShown("عصر", 5), "عصر  ");
  // A stray or cut-short byte shows as a replacement character and never
  // swallows the character after it.
  EXPECT_EQ(ShownWidth("a\x80"
                       "b"),
            3u);
  EXPECT_EQ(ShownWidth("\xC3"
                       "b"),
            2u);
}

class LoadLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("mawqitar-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "tr" / "LC_MESSAGES");
    std::filesystem::create_directories(folder_ / "ar" / "LC_MESSAGES");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& code, const std::string& bytes) {
    std::ofstream(folder_ / code / "LC_MESSAGES" / "mawqitar.mo", std::ios::binary) << bytes;
  }
  std::filesystem::path folder_;
};

TEST_F(LoadLanguageTest, ADamagedCatalogIsEnglishWithANotice) {
  Write("tr", CatalogBytes("tr").substr(0, 300));  // truncated
  Write("ar", std::string(2000, '\x5a'));          // garbage
  for (const char* code : {"tr", "ar"}) {
    for (const auto asked : {requests::LanguageAsked::kByName, requests::LanguageAsked::kPreferred}) {
      std::vector<std::string> notices;
      const Language language = requests::LoadLanguage(code, folder_, asked, notices);
      EXPECT_TRUE(language.IsEnglish()) << code;
      EXPECT_EQ(language.Text("Asr"), "Asr");
      ASSERT_EQ(notices.size(), 1u) << code;
      EXPECT_NE(notices[0].find("is damaged"), std::string::npos) << notices[0];
    }
  }
}

TEST_F(LoadLanguageTest, AnUnknownOrMissingOneIsSaidOnlyWhenAskedByName) {
  std::vector<std::string> notices;
  EXPECT_TRUE(requests::LoadLanguage("xx", folder_, requests::LanguageAsked::kByName, notices).IsEnglish());
  EXPECT_TRUE(requests::LoadLanguage("ms", folder_, requests::LanguageAsked::kByName, notices).IsEnglish());
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].find("no language \"xx\""), std::string::npos) << notices[0];
  EXPECT_NE(notices[1].find("is missing"), std::string::npos) << notices[1];
  notices.clear();
  EXPECT_TRUE(requests::FirstLanguage({"xx", "ms"}, folder_, notices).IsEnglish());
  EXPECT_TRUE(notices.empty());
}

TEST(LanguageSet, ChoosesByNameElseByTheHeader) {
  std::vector<std::string> notices;
  const requests::LanguageSet set(kLocales, notices);
  EXPECT_TRUE(notices.empty());
  bool known = false;
  EXPECT_EQ(set.Choose("ar", "tr", known).code(), "ar");
  EXPECT_TRUE(known);
  EXPECT_EQ(set.Choose("", "de-DE, tr;q=0.8, ms;q=0.9", known).code(), "ms");
  EXPECT_EQ(set.Choose("", "de-DE, ja", known).code(), "en");
  EXPECT_EQ(set.Choose("xx", "ms", known).code(), "en");  // a name given wins, known or not
  EXPECT_FALSE(known);
}

}  // namespace
}  // namespace mwq
