/*
 * Pins the layout of a town record by writing fields through the setters and checking the raw
 * bytes at literal offsets, then reading them back through the getters. Because the offsets are
 * spelled out here, a layout change shared by a setter and its getter still fails. Names are a
 * length byte followed by text, coordinates are six-byte reals, and the small numbers are
 * little-endian 16-bit integers.
 */
#include "records/town_codec.h"

#include <gtest/gtest.h>

#include <functional>

#include "records/binary_fields.h"

namespace mwq {
namespace {

// Byte i holds 0xA0 + i, so neighbouring bytes differ and a stray write shows up at its position.
Town Patterned() {
  Town t;
  for (int i = 0; i < kTownRecordSize; ++i) t.bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
  return t;
}

struct FieldWrite {
  const char* field;
  std::function<void(Town&)> write;
  int offset;
  int size;  // bytes the write may change
};

// Each setter changes only its own bytes: the spare field and everything else
// come through as they were.
TEST(TownCodec, EachSetterTouchesOnlyItsOwnBytes) {
  // The sizes of the two texts count the length byte plus the letters, 1 + 5 = 6 for CAIRO, not
  // the whole field: unused tail bytes must stay untouched.
  const FieldWrite writes[] = {
      {"name", [](Town& t) { SetTownName(t, "CAIRO"); }, 2, 6},
      {"country", [](Town& t) { SetTownCountry(t, "EGYPT"); }, 18, 6},
      {"summerTime", [](Town& t) { SetTownSummerTime(t, 1); }, 34, 2},
      {"latitude", [](Town& t) { SetTownLatitude(t, 30.05); }, 36, 6},
      {"longitude", [](Town& t) { SetTownLongitude(t, 31.25); }, 42, 6},
      {"refLongitude", [](Town& t) { SetTownRefLongitude(t, 30.0); }, 48, 6},
      {"height", [](Town& t) { SetTownHeight(t, 23); }, 54, 2},
  };
  for (const FieldWrite& w : writes) {
    const Town before = Patterned();
    Town after = before;
    w.write(after);
    for (int i = 0; i < kTownRecordSize; ++i) {
      if (i >= w.offset && i < w.offset + w.size) continue;
      EXPECT_EQ(after.bytes[i], before.bytes[i]) << w.field << " changed byte " << i;
    }
    EXPECT_NE(after.bytes, before.bytes) << w.field;
  }
}

TEST(TownCodec, FieldsSitAtTheirOffsets) {
  Town t;
  SetTownName(t, "GREENWICH");
  SetTownCountry(t, "ENGLAND");
  SetTownSummerTime(t, 1);
  SetTownLatitude(t, 51.0 + 32.0 / 60.0);
  SetTownLongitude(t, -1.5);
  SetTownRefLongitude(t, 0.0);
  SetTownHeight(t, 110);
  const auto& b = t.bytes;
  EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 12), "\x09GREENWICH");
  // The literal is split because E is a hex digit: "\x07ENGLAND" would take the E into the escape.
  EXPECT_EQ(std::string(b.begin() + 18, b.begin() + 26),
            "\x07"
            "ENGLAND");
  EXPECT_EQ(b[34], 1);
  EXPECT_EQ(b[35], 0);
  const std::uint8_t latitude[] = {0x86, 0x22, 0x22, 0x22, 0x22, 0x4E};
  EXPECT_TRUE(std::equal(std::begin(latitude), std::end(latitude), b.begin() + 36));
  // 0x81 is the exponent for 1.0; 0xC0 is the sign bit 0x80 plus 0x40, the fraction's half.
  const std::uint8_t minusOneAndHalf[] = {0x81, 0, 0, 0, 0, 0xC0};
  EXPECT_TRUE(std::equal(std::begin(minusOneAndHalf), std::end(minusOneAndHalf), b.begin() + 42));
  EXPECT_EQ(b[48], 0);  // zero exponent: 0.0
  EXPECT_EQ(b[54], 110);
  EXPECT_EQ(b[55], 0);

  EXPECT_EQ(TownName(t), "GREENWICH");
  EXPECT_EQ(TownCountry(t), "ENGLAND");
  EXPECT_EQ(TownSummerTime(t), 1);
  EXPECT_NEAR(TownLatitude(t), 51.0 + 32.0 / 60.0, 1e-10);
  EXPECT_EQ(TownLongitude(t), -1.5);
  EXPECT_EQ(TownRefLongitude(t), 0.0);
  EXPECT_EQ(TownHeight(t), 110);
}

TEST(TownCodec, ShorterNameKeepsTheOldTailBytes) {
  Town t;
  SetTownName(t, "GREENWICH");
  SetTownName(t, "ROME");
  EXPECT_EQ(TownName(t), "ROME");
  // ROME overwrites only GREE, so NWICH remains behind the new length of 4.
  EXPECT_EQ(std::string(t.bytes.begin() + 2, t.bytes.begin() + 12), "\x04ROMENWICH");
}

TEST(TownCodec, LongNamesAreCutToFifteen) {
  Town t;
  SetTownName(t, "ABCDEFGHIJKLMNOPQR");
  EXPECT_EQ(TownName(t), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(t.bytes[2], 15);
  EXPECT_EQ(t.bytes[18], 0) << "the country's length byte is not overrun";
}

// Without the limit, a length of 200 would run on into the country and the fields after it.
TEST(TownCodec, DamagedLengthReadsNoFurtherThanTheCapacity) {
  Town t = Patterned();
  t.bytes[2] = 200;
  EXPECT_EQ(TownName(t).size(), 15u);
}

TEST(BinaryFields, Int16IsLittleEndianAndSigned) {
  std::uint8_t b[2];
  WriteInt16(b, -2);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(ReadInt16(b), -2);
  // 1000 is 3 * 256 + 232, hence 0xE8 first and 0x03 second.
  WriteInt16(b, 1000);
  EXPECT_EQ(b[0], 0xE8);
  EXPECT_EQ(b[1], 0x03);
  const std::uint8_t most[] = {0xFF, 0x7F};
  EXPECT_EQ(ReadInt16(most), 32767);
  const std::uint8_t least[] = {0x00, 0x80};
  EXPECT_EQ(ReadInt16(least), -32768);
}

TEST(TownCodec, HeaderCountIsTheFirstTwoBytes) {
  Town header = Patterned();
  SetHeaderCount(header, 3);
  EXPECT_EQ(header.bytes[0], 3);
  EXPECT_EQ(header.bytes[1], 0);
  // Still the pattern's own value, so the count did not spill into the third byte.
  EXPECT_EQ(header.bytes[2], 0xA2);
  EXPECT_EQ(HeaderCount(header), 3);
}

}  // namespace
}  // namespace mwq
