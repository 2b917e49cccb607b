// The input is what the terminal sends. The decoder must take every byte,
// end when they end, and give only key codes a DOS program could get.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace {

using namespace mwq;

// The input's bytes, all there at once; past the end every wait times out.
class InputBytes : public ByteSource {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::optional<std::uint8_t> Get(int) override {
    if (!ungot_.empty()) {
      const std::uint8_t b = ungot_.front();
      ungot_.pop_front();
      return b;
    }
    if (next_ == size_) return std::nullopt;
    return data_[next_++];
  }
  void Unget(std::uint8_t byte) override { ungot_.push_front(byte); }
  bool Empty() const { return next_ == size_ && ungot_.empty(); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
  std::deque<std::uint8_t> ungot_;
};

bool IsKnownScanCode(std::uint8_t code) {
  return (code >= key::kF1 && code <= key::kF1 + 9) || (code >= key::kHome && code <= key::kDelete);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputBytes bytes(data, size);
  KeyDecoder decoder(bytes);
  std::vector<std::uint8_t> codes;
  // A byte gives at most an extended key (two codes), and is read at most
  // twice (once more after being put back): more codes than that is a
  // decoder that runs on by itself.
  const std::size_t limit = 4 * size + 2;
  for (;;) {
    const bool ready = decoder.Fill(0);
    const std::optional<std::uint8_t> code = decoder.Next(0);
    fuzz::Require(ready == code.has_value(), "Fill tells whether Next has a key");
    if (!code) break;
    codes.push_back(*code);
    fuzz::Require(codes.size() <= limit, "the decoder ends with its bytes");
  }
  fuzz::Require(bytes.Empty(), "every byte is decoded");
  fuzz::Require(!decoder.HasPending(), "nothing is left pending at the end");
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != key::kExtended) continue;
    fuzz::Require(i + 1 < codes.size() && IsKnownScanCode(codes[i + 1]), "an extended key has its scan code");
    ++i;  // the scan code is not a key of its own
  }
  return 0;
}
