#include "serve/http_answer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "language/utf8.h"

namespace mwq::serve {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;

std::uint64_t Rotated(std::uint64_t x, int by) { return (x << by) | (x >> (64 - by)); }

std::uint64_t Word(const unsigned char* at) {
  std::uint64_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
  return Rotated(lane + word * kPrime2, 31) * kPrime1;
}

// 64 bits of the bytes, eight at a time in four lanes that do not wait on
// each other: a year's 400 kB in some tens of microseconds, where a byte at
// a time took a third of a millisecond.
std::uint64_t BodyHash(std::string_view body) {
  const auto* at = reinterpret_cast<const unsigned char*>(body.data());
  const unsigned char* const end = at + body.size();
  std::uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  for (; end - at >= 32; at += 32)
    for (int i = 0; i < 4; ++i) lanes[i] = Round(lanes[i], Word(at + 8 * i));
  std::uint64_t hash = Rotated(lanes[0], 1) + Rotated(lanes[1], 7) + Rotated(lanes[2], 12) +
                       Rotated(lanes[3], 18) + static_cast<std::uint64_t>(body.size());
  for (; end - at >= 8; at += 8) hash = Rotated(hash ^ Round(0, Word(at)), 27) * kPrime1 + kPrime3;
  for (; at < end; ++at) hash = Rotated(hash ^ (*at * kPrime3), 11) * kPrime1;
  // Every bit of the result on every bit of the input.
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ (hash >> 32);
}

}  // namespace

std::string EntityTag(std::string_view body, std::string_view variant) {
  char text[40];
  std::snprintf(text, sizeof text, "\"%016llx%s%.*s\"", static_cast<unsigned long long>(BodyHash(body)),
                variant.empty() ? "" : "-", static_cast<int>(variant.size()), variant.data());
  return text;
}

bool NoneMatchHits(std::string_view header, std::string_view tag) {
  while (!header.empty()) {
    const std::size_t comma = header.find(',');
    std::string_view item = Trimmed(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    if (item == "*") return true;
    if (item.starts_with("W/")) item.remove_prefix(2);
    if (item == tag) return true;
  }
  return false;
}

bool TakesGzip(std::string_view header) {
  while (!header.empty()) {
    const std::size_t comma = header.find(',');
    std::string_view item = Trimmed(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    const std::size_t semi = item.find(';');
    const std::string_view coding = Trimmed(item.substr(0, semi));
    if (!SameWord(coding, "gzip") && coding != "*") continue;
    if (semi == std::string_view::npos) return true;
    std::string_view q = Trimmed(item.substr(semi + 1));
    if (q.starts_with("q=") || q.starts_with("Q=")) {
      q.remove_prefix(2);
      return q.find_first_not_of("0.") != std::string_view::npos;
    }
    return true;
  }
  return false;
}

std::string Gzipped(std::string_view body) {
  z_stream z{};
  // 15 + 16: a gzip header and trailer rather than zlib's.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, body.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = static_cast<uInt>(body.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return result == Z_STREAM_END ? out : std::string{};
}

}  // namespace mwq::serve
