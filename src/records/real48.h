#pragma once

#include <array>
#include <cstdint>

namespace mwq {

// The 6-byte real of both data files. Byte 0 is the exponent e (bias 129;
// e = 0 is the value 0 whatever the other bytes hold); bytes 1..5 are a
// 39-bit fraction f, least significant byte first, with the sign in the top
// bit of byte 5. Value: (1 + f / 2^39) * 2^(e - 129).
constexpr int kReal48Size = 6;
using Real48Bytes = std::array<std::uint8_t, kReal48Size>;

// Rounds to the nearest real48, a half away from zero. Magnitudes that do
// not reach e = 1 after rounding, zero of either sign and NaN become the
// all-zero bytes; infinities and magnitudes beyond the largest real48
// become the largest real48 of their sign (about 1.7e38).
Real48Bytes EncodeReal48(double value);

// Reads 6 bytes. Every real48 is exactly representable as a double.
double DecodeReal48(const std::uint8_t* bytes);

}  // namespace mwq
