#include "ui/input_fields.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "ui/colours.h"

namespace mwq {
namespace {

// A question on row 6 of a blue screen, as the place and date screens ask it.
struct Field : test::Rig {
  Field() {
    screen.TextBackground(colour::kBlue);
    screen.TextColor(colour::kWhite);
    screen.ClrScr();
    screen.GotoXY(1, 6);
    screen.Write("QUESTION ? ");  // the entry starts at column 12
  }
  bool WarningShown() const { return Line(2).find("WARNING !") != std::string::npos; }
};

TEST(ReadInteger, EnterAloneTakesTheCurrentValueInPlace) {
  Field f;
  f.keys.Press(13);
  EXPECT_EQ(ReadInteger(f.program, 1900, 2300, 1994, 4), 1994);
  EXPECT_EQ(f.Line(6), "QUESTION ? 1994");
  EXPECT_EQ(f.screen.WhereX(), 1);
  EXPECT_EQ(f.screen.WhereY(), 7);
}

TEST(ReadInteger, OutOfRangeWarnsAndAsksAgainInTheSamePlace) {
  Field f;
  f.keys.Type("1850\r");
  f.keys.Type("2001\r");
  std::string afterRefusal;
  EXPECT_EQ(ReadInteger(f.program, 1900, 2300, 1994, 4), 2001);
  EXPECT_EQ(f.Line(6), "QUESTION ? 2001");
  // The accepted answer blanked the message area where the warning was.
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(f.Line(row), "") << row;
  EXPECT_EQ(f.screen.At(47, 4).bg, colour::kBlue);
  EXPECT_EQ(f.screen.At(48, 4).ch, ' ');
}

TEST(ReadInteger, TheWarningBoxStaysUntilAnAnswerIsAccepted) {
  Field f;
  f.keys.Type("1850\r");
  EXPECT_THROW(ReadInteger(f.program, 1900, 2300, 1994, 4), KeysExhausted);  // keys ran out
  EXPECT_EQ(f.Line(2), std::string(1, '\xb0') + "                 WARNING !" + std::string(19, ' ') + '\xb0');
  EXPECT_EQ(f.Line(3).substr(0, 42), std::string(1, '\xb0') + "   Number is outside the range, try again");
  EXPECT_EQ(f.screen.At(10, 2).bg, colour::kRed);
  EXPECT_EQ(f.Line(6), "QUESTION ?");  // the digits are cleared
  EXPECT_EQ(f.screen.WhereX(), 12);
  EXPECT_EQ(f.screen.CurrentBackground(), colour::kBlue);
}

TEST(ReadInteger, KeyEditingCases) {
  struct Case {
    const char* what;
    std::int16_t min, max, current;
    int digits;
    std::string keys;
    std::int16_t result;
    std::string echo;
  };
  const Case cases[] = {
      {"no default: ENTER waits", 0, 90, 91, 2, "\r45\r", 45, "45"},
      {"third digit ignored", 0, 99, 0, 2, "123\r", 12, "12"},
      {"backspace drops the last digit", 0, 99, 0, 2, "123\b\r", 1, "1"},
      {"backspace on nothing", 0, 99, 7, 2, "\b\b5\r", 5, "5"},
      {"letters and punctuation ignored", 0, 9999, 0, 4, "a1.b2-\r", 12, "12"},
      {"a current below min is refused", 1, 12, 0, 2, "\r3\r", 3, "3"},
  };
  for (const Case& c : cases) {
    Field f;
    f.keys.Type(c.keys);
    EXPECT_EQ(ReadInteger(f.program, c.min, c.max, c.current, c.digits), c.result) << c.what;
    EXPECT_EQ(f.Line(6), "QUESTION ? " + c.echo) << c.what;
    EXPECT_EQ(f.keys.Remaining(), 0u) << c.what;
  }
}

TEST(ReadInteger, TheSecondCodeOfAnExtendedKeyIsAKeyOfItsOwn) {
  Field f;
  f.keys.Press(0).Press('7').Press(13);  // an extended key whose code is the digit 7
  EXPECT_EQ(ReadInteger(f.program, 0, 99, 0, 2), 7);
}

TEST(ReadReal, EnterAloneEchoesTheCurrentValueInScientificForm) {
  Field f;
  f.keys.Press(13);
  EXPECT_DOUBLE_EQ(ReadReal(f.program, 10, 20, 18, 5), 18.0);
  EXPECT_EQ(f.Line(6), "QUESTION ?  1.80000000000000E+0001");
}

TEST(ReadReal, RefusalsAndAcceptance) {
  Field f;
  f.keys.Type("9.5\r");
  f.keys.Type("17.5\r");
  EXPECT_DOUBLE_EQ(ReadReal(f.program, 10, 20, 18, 5), 17.5);
  EXPECT_EQ(f.Line(6), "QUESTION ? 17.5");
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(f.Line(row), "") << row;
}

TEST(ReadReal, TheWarningIsTheWideBox) {
  Field f;
  f.keys.Type("9.5\r");
  EXPECT_THROW(ReadReal(f.program, 10, 20, 18, 5), KeysExhausted);
  EXPECT_EQ(f.Line(2).substr(0, 31), std::string(1, '\xb0') + "                     WARNING !");
  EXPECT_EQ(f.Line(3).substr(0, 46),
            std::string(1, '\xb0') + "       Number is outside the range, try again");
  EXPECT_EQ(f.screen.At(53, 2).ch, 176);  // width 52
}

TEST(ReadReal, TextThatIsNoNumberIsRefusedQuietlyWhenZeroIsInRange) {
  Field f;
  f.keys.Type("1.2.\r");  // two decimal points
  f.keys.Type(".\r");     // a lone point
  f.keys.Type("3.25\r");
  EXPECT_DOUBLE_EQ(ReadReal(f.program, 0, 20, 5, 5), 3.25);
  EXPECT_FALSE(f.WarningShown());
  EXPECT_EQ(f.Line(6), "QUESTION ? 1.2.");
  EXPECT_EQ(f.Line(7), ".");
  EXPECT_EQ(f.Line(8), "3.25");
}

TEST(ReadReal, TextThatIsNoNumberCountsAsZeroInTheRangeTest) {
  Field f;
  f.keys.Type("..\r");
  EXPECT_THROW(ReadReal(f.program, 10, 20, 18, 5), KeysExhausted);
  EXPECT_TRUE(f.WarningShown());
}

TEST(ReadReal, EscReturnsTheCurrentValue) {
  Field f;
  f.keys.Type("12").Press(27);
  EXPECT_DOUBLE_EQ(ReadReal(f.program, 10, 20, 18, 5), 18.0);
  EXPECT_EQ(f.program.EscapeFlag, 1);
}

TEST(FormatScientific, TwentyThreeCharacters) {
  EXPECT_EQ(FormatScientific(18), " 1.80000000000000E+0001");
  EXPECT_EQ(FormatScientific(17.5), " 1.75000000000000E+0001");
  EXPECT_EQ(FormatScientific(0), " 0.00000000000000E+0000");
  EXPECT_EQ(FormatScientific(0.125), " 1.25000000000000E-0001");
  EXPECT_EQ(FormatScientific(-2), "-2.00000000000000E+0000");
}

TEST(ReadText, RefusedShapesWarnAndStartAFreshField) {
  for (const std::string bad : {" AB", "AB ", "A  B"}) {
    Field f;
    f.keys.Type(bad + "\r");
    f.keys.Type("London\r");
    EXPECT_EQ(ReadText(f.program, "", 15), "London") << bad;
    EXPECT_EQ(f.Line(6), "QUESTION ? London") << bad;
  }
}

TEST(ReadText, TheRefusalBox) {
  Field f;
  f.keys.Type("A  B\r");
  EXPECT_THROW(ReadText(f.program, "", 15), KeysExhausted);
  EXPECT_EQ(f.Line(3).substr(0, 42), std::string(1, '\xb0') + "    This input is unacceptable, try again");
  EXPECT_EQ(f.Line(6), "QUESTION ?");
  EXPECT_EQ(f.screen.WhereX(), 12);
}

TEST(ReadText, AcceptedTexts) {
  struct Case {
    std::string keys;
    std::string result;
  };
  const Case cases[] = {
      {"\r", ""},
      {"new York\r", "new York"},
      {"ST. ALBANS\r", "ST ALBANS"},               // the point cannot be typed
      {"Abc12\bd\r", "Abd"},                       // digits ignored, backspace drops c
      {"ABCDEFGHIJKLMNOPQ\r", "ABCDEFGHIJKLMNO"},  // at most 15
  };
  for (const Case& c : cases) {
    Field f;
    f.keys.Type(c.keys);
    EXPECT_EQ(ReadText(f.program, "", 15), c.result) << c.keys;
    std::string echo = "QUESTION ? " + c.result;
    echo.erase(echo.find_last_not_of(' ') + 1);
    EXPECT_EQ(f.Line(6), echo) << c.keys;
  }
}

TEST(ReadText, ExtendedKeysAreDroppedWhole) {
  Field f;
  f.keys.Type("A").Extended(83).Type("B\r");  // Delete's code is the letter S
  EXPECT_EQ(ReadText(f.program, "", 15), "AB");
}

TEST(ReadText, ARefusedEntryWithAPrefixIsWipedAndComesBackEmpty) {
  Field f;
  f.screen.Write("L");  // the caller echoes the first letter
  f.keys.Type("  ONDON\r");
  EXPECT_EQ(ReadText(f.program, "L", 15), "");
  EXPECT_EQ(f.Line(6), "QUESTION ?");
  EXPECT_EQ(f.screen.WhereX(), 12);
  EXPECT_TRUE(f.WarningShown());  // the caller redraws its box over it
}

TEST(ReadText, APrefixIsPartOfTheText) {
  Field f;
  f.screen.Write("L");
  f.keys.Type("eeds\r");
  EXPECT_EQ(ReadText(f.program, "L", 15), "Leeds");
  f.screen.GotoXY(1, 10);
  f.screen.Write("M");
  f.keys.Type("\b\r");  // backspace erases the prefix too
  EXPECT_EQ(ReadText(f.program, "M", 15), "");
  EXPECT_EQ(f.Line(10), "");
}

TEST(ReadYesNo, EnterRulesAndEcho) {
  struct Case {
    EnterAnswers enter;
    std::string keys;
    char result;
  };
  const Case cases[] = {{EnterAnswers::kNo, "\r", 'N'},
                        {EnterAnswers::kYes, "\r", 'Y'},
                        {EnterAnswers::kNothing, "\rq y", 'Y'},
                        {EnterAnswers::kNothing, "n", 'N'}};
  for (const Case& c : cases) {
    Field f;
    f.keys.Type(c.keys);
    EXPECT_EQ(ReadYesNo(f.program, c.enter), c.result) << c.keys;
    EXPECT_EQ(f.Line(6), std::string("QUESTION ? ") + c.result);
    EXPECT_EQ(f.keys.Remaining(), 0u);
  }
}

TEST(ReadChoice, EnterRulesExtendedKeysAndEcho) {
  struct Case {
    char first, second, current;
    std::vector<std::uint8_t> keys;
    char result;
  };
  const Case cases[] = {
      {'N', 'S', 'X', {13, 'x', 's'}, 'S'}, {'C', 'B', 'C', {13}, 'C'},
      {'c', 'b', 'b', {13}, 'B'},           {'N', 'S', 'X', {0, 83}, 'S'},  // Delete's second code is S
      {'E', 'W', 'E', {'w'}, 'W'},
  };
  for (const Case& c : cases) {
    Field f;
    for (std::uint8_t k : c.keys) f.keys.Press(k);
    EXPECT_EQ(ReadChoice(f.program, c.first, c.second, c.current), c.result);
    EXPECT_EQ(f.Line(6), std::string("QUESTION ? ") + c.result);
  }
}

TEST(InputFields, EscSetsTheFlagAndWritesNothingMore) {
  const std::function<void(Program&)> fields[] = {
      [](Program& p) { ReadInteger(p, 0, 99, 5, 2); },
      [](Program& p) { ReadReal(p, 0, 99, 5, 4); },
      [](Program& p) { ReadText(p, "", 15); },
      [](Program& p) { ReadYesNo(p, EnterAnswers::kNothing); },
      [](Program& p) { ReadChoice(p, 'N', 'S', 'N'); },
  };
  for (const auto& field : fields) {
    Field f;
    f.keys.Type("1").Press(27);
    field(f.program);
    EXPECT_EQ(f.program.EscapeFlag, 1);
    EXPECT_EQ(f.screen.WhereY(), 6);  // no line end
  }
}

TEST(UpperCaseText, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(UpperCaseText("greenwich"), "GREENWICH");
  EXPECT_EQ(UpperCaseText("St. albans-2 \x82"), "ST. ALBANS-2 \x82");
}

}  // namespace
}  // namespace mwq
