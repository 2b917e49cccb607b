#include "platform/read_line.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace mwq {
namespace {

// A prompt on row 3; the line is typed after it, from column 7.
struct LineEntry {
  LineEntry() {
    screen.GotoXY(1, 3);
    screen.Write("Line: ");
  }
  std::string Row(int row) const {
    std::string text = screen.RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  TextScreen screen;
  HeadlessKeyboard keys{&screen};
};

TEST(ReadLine, EchoesAndReturnsTheLineThenEndsIt) {
  LineEntry e;
  e.keys.Type("Hello, world\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "Hello, world");
  EXPECT_EQ(e.Row(3), "Line: Hello, world");
  EXPECT_EQ(e.screen.WhereX(), 1);
  EXPECT_EQ(e.screen.WhereY(), 4);
}

TEST(ReadLine, EnterAloneGivesAnEmptyLine) {
  LineEntry e;
  e.keys.Press(key::kEnter);
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "");
  EXPECT_EQ(e.screen.WhereY(), 4);
}

TEST(ReadLine, StopsTakingKeysAtTheMaximumLength) {
  LineEntry e;
  e.keys.Type("abcdef\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 4), "abcd");
  EXPECT_EQ(e.Row(3), "Line: abcd");
}

TEST(ReadLine, BackspaceErasesOnScreenAndInTheText) {
  LineEntry e;
  e.keys.Type("abc").Press(key::kBackspace).Press(key::kBackspace).Type("X\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "aX");
  EXPECT_EQ(e.Row(3), "Line: aX");
}

TEST(ReadLine, BackspaceOnAnEmptyLineLeavesThePromptAlone) {
  LineEntry e;
  e.keys.Press(key::kBackspace).Type("a\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "a");
  EXPECT_EQ(e.Row(3), "Line: a");
}

TEST(ReadLine, BackspaceAfterTheMaximumFreesRoomAgain) {
  LineEntry e;
  e.keys.Type("abcz").Press(key::kBackspace).Type("d\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 3), "abd");
}

TEST(ReadLine, EscapeClearsAllTypedText) {
  LineEntry e;
  e.keys.Type("wrong").Press(key::kEscape).Type("ok\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "ok");
  EXPECT_EQ(e.Row(3), "Line: ok");
}

TEST(ReadLine, ExtendedKeysAndControlKeysAreIgnored) {
  LineEntry e;
  // The scan codes of Left (75, 'K') and Home (71, 'G') must not be echoed.
  e.keys.Type("a").Extended(key::kLeft).Extended(key::kHome).Press(key::kTab).Press(1).Type("b\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "ab");
  EXPECT_EQ(e.Row(3), "Line: ab");
}

TEST(ReadLine, TakesCodePage437Characters) {
  LineEntry e;
  e.keys.Press(130).Press(255).Press(key::kEnter);
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "\x82\xff");
  EXPECT_EQ(e.screen.At(7, 3).ch, 130);
}

TEST(ReadLine, ErasesBackAcrossAWrappedEcho) {
  LineEntry e;
  e.screen.Window(11, 5, 15, 10);  // five columns wide
  e.keys.Type("abcdefg").Press(key::kBackspace).Press(key::kBackspace).Press(key::kBackspace).Type("X\r");
  EXPECT_EQ(ReadLine(e.screen, e.keys, 60), "abcdX");
  EXPECT_EQ(e.screen.RowText(5).substr(10, 5), "abcdX");
  EXPECT_EQ(e.screen.RowText(6).substr(10, 5), "     ");
}

}  // namespace
}  // namespace mwq
