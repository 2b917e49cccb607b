#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

namespace mwq {
namespace {

// Known glyphs from each part of the table (IBM's code page 437 chart).
TEST(Cp437, KnownEntries) {
  const std::pair<int, char32_t> cases[] = {
      {0, U' '},   {1, U'☺'},   {2, U'☻'},   {3, U'♥'},        {7, U'•'},   {8, U'◘'},   {13, U'♪'},
      {16, U'►'},  {19, U'‼'},  {20, U'¶'},  {21, U'§'},       {24, U'↑'},  {25, U'↓'},  {26, U'→'},
      {27, U'←'},  {28, U'∟'},  {30, U'▲'},  {31, U'▼'},       {32, U' '},  {48, U'0'},  {65, U'A'},
      {126, U'~'}, {127, U'⌂'}, {128, U'Ç'}, {130, U'é'},      {142, U'Ä'}, {155, U'¢'}, {158, U'₧'},
      {159, U'ƒ'}, {169, U'⌐'}, {174, U'«'}, {176, U'░'},      {177, U'▒'}, {178, U'▓'}, {179, U'│'},
      {186, U'║'}, {191, U'┐'}, {192, U'└'}, {196, U'─'},      {197, U'┼'}, {201, U'╔'}, {205, U'═'},
      {217, U'┘'}, {218, U'┌'}, {219, U'█'}, {223, U'▀'},      {224, U'α'}, {225, U'ß'}, {227, U'π'},
      {230, U'µ'}, {236, U'∞'}, {240, U'≡'}, {248, U'°'},      {249, U'∙'}, {250, U'·'}, {251, U'√'},
      {252, U'ⁿ'}, {253, U'²'}, {254, U'■'}, {255, U'\u00A0'},
  };
  for (auto [byte, codePoint] : cases)
    EXPECT_EQ(static_cast<std::uint32_t>(Cp437ToUnicode(static_cast<std::uint8_t>(byte))),
              static_cast<std::uint32_t>(codePoint))
        << "byte " << byte;
}

// The C library's own IBM437 converter as a second opinion on the upper half.
TEST(Cp437, UpperHalfAgreesWithTheSystemConverter) {
  iconv_t converter = iconv_open("UTF-32LE", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter on this system";
  for (int byte = 128; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    char out[4] = {};
    char* inPointer = &in;
    char* outPointer = out;
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), static_cast<size_t>(-1));
    std::uint32_t expected = static_cast<std::uint8_t>(out[0]) | static_cast<std::uint8_t>(out[1]) << 8 |
                             static_cast<std::uint8_t>(out[2]) << 16;
    EXPECT_EQ(static_cast<std::uint32_t>(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), expected)
        << "byte " << byte;
  }
  iconv_close(converter);
}

TEST(Cp437, ReverseIsATrueInverse) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    char32_t codePoint = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(seen.insert(codePoint).second) << "byte " << byte << " repeats a glyph";
    EXPECT_EQ(UnicodeToCp437(codePoint), byte) << "byte " << byte;
  }
}

TEST(Cp437, ReverseOfCodePointsWithoutAByte) {
  EXPECT_EQ(UnicodeToCp437(U' '), 32);  // never the blank byte 0
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'ş'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(0), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(0x110000), std::nullopt);
}

}  // namespace
}  // namespace mwq
