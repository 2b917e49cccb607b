#include "report/saved_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace mwq {
namespace {

struct NameCase {
  std::string place;
  RunKind kind;
  std::int16_t day, month;
  const char* file;
};

TEST(SavedFileNameTest, NamesFromPlaceAndDate) {
  const NameCase cases[] = {
      {"LONDON", RunKind::kDay, 15, 6, "LONDON15.JUN"},    {"MANCHESTER", RunKind::kDay, 5, 6, "MANCHE5.JUN"},
      {"ST ALBANS", RunKind::kDay, 15, 6, "STALBA15.JUN"}, {"ST ALBANS", RunKind::kDay, 5, 6, "STALBA5.JUN"},
      {"LEEDS", RunKind::kMonth, 1, 6, "LEEDS.JUN"},       {"GREENWICH", RunKind::kMonth, 1, 1, "GREENW.JAN"},
      {"Oslo", RunKind::kDay, 31, 12, "Oslo31.DEC"},  // kept in the case typed
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(SavedFileName(c.place, c.kind, c.day, c.month), c.file) << c.place;
}

// Whatever the atlas holds, the name stays a plain name in the working folder.
TEST(SavedFileNameTest, OnlyLettersAndDigitsOfTheName) {
  const NameCase cases[] = {
      {"../../ETC/X", RunKind::kDay, 1, 1, "ETCX1.JAN"},
      {"/TMP/EVIL", RunKind::kMonth, 1, 3, "TMPEVI.MAR"},
      {"ST. JOHN'S", RunKind::kMonth, 1, 5, "STJOHN.MAY"},
      {std::string("A\x01\x1b\n\0B", 6) + "\x7f\x9a"
                                          "C",
       RunKind::kMonth, 1, 2, "ABC.FEB"},           // control and 8-bit bytes
      {"..", RunKind::kDay, 3, 12, "PRAYER3.DEC"},  // nothing usable: the fallback name
      {"", RunKind::kMonth, 1, 7, "PRAYER.JUL"},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(SavedFileName(c.place, c.kind, c.day, c.month), c.file) << c.place;
}

}  // namespace
}  // namespace mwq
