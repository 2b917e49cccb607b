#include "records/real48.h"

#include <cmath>

namespace mwq {

namespace {

constexpr int kExponentBias = 129;
constexpr int kMaxExponent = 255;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr std::uint8_t kSignBit = 0x80;
// frexp gives a mantissa in [0.5, 1); scaled by 2^53 it is a 53-bit integer
// whose top bit is the hidden 1, leaving 52 fraction bits to cut down to 39.
constexpr int kDoubleMantissaBits = 53;
constexpr int kDroppedBits = kDoubleMantissaBits - 1 - kFractionBits;

Real48Bytes Pack(int exponent, std::uint64_t fraction, bool negative) {
  Real48Bytes out{};
  out[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  if (negative) out[5] |= kSignBit;
  return out;
}

Real48Bytes Largest(bool negative) { return Pack(kMaxExponent, kFractionMask, negative); }

}  // namespace

Real48Bytes EncodeReal48(double value) {
  if (std::isnan(value) || value == 0.0) return Real48Bytes{};
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return Largest(negative);

  int binaryExponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &binaryExponent);  // |value| = mantissa * 2^exp
  auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, kDoubleMantissaBits));
  // Round to 40 significant bits on the magnitude: a half goes away from zero.
  significand = (significand + (std::uint64_t{1} << (kDroppedBits - 1))) >> kDroppedBits;
  int exponent = binaryExponent - 1 + kExponentBias;
  if (significand >> (kFractionBits + 1)) {  // rounded up to the next power of two
    significand >>= 1;
    ++exponent;
  }
  if (exponent < 1) return Real48Bytes{};
  if (exponent > kMaxExponent) return Largest(negative);
  return Pack(exponent, significand & kFractionMask, negative);
}

double DecodeReal48(const std::uint8_t* bytes) {
  const int exponent = bytes[0];
  if (exponent == 0) return 0.0;
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= std::uint64_t{bytes[1 + i]} << (8 * i);
  const bool negative = (bytes[5] & kSignBit) != 0;
  fraction &= kFractionMask;
  const double magnitude = std::ldexp(static_cast<double>(fraction | (std::uint64_t{1} << kFractionBits)),
                                      exponent - kExponentBias - kFractionBits);
  return negative ? -magnitude : magnitude;
}

}  // namespace mwq
