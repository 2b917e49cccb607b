/*
 * Sends the device attributes query and, as a separate step, finds a complete answer among bytes
 * that may also hold typed keys.
 */
#include "platform/terminal_capability.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/key_decoder.h"

namespace mwq {

namespace {
constexpr std::string_view kIntroducer = "\033[?";
}  // namespace

DeviceAttributesReply ParseDeviceAttributes(std::string_view bytes) {
  for (std::size_t start = bytes.find(kIntroducer); start != std::string_view::npos;
       start = bytes.find(kIntroducer, start + 1)) {
    const std::size_t first = start + kIntroducer.size();
    const std::size_t last = std::min(bytes.find_first_not_of("0123456789;", first), bytes.size());
    // A cut-short or foreign sequence is passed over, and the search goes on one byte later. An
    // "x" followed by ESC [ ? 6 2 ; 4 c gives first 4, last 8 and the range [1, 9).
    if (last == bytes.size() || bytes[last] != 'c') continue;
    if (std::optional<bool> sixel = SixelOfAttributes(bytes.substr(first, last - first)))
      return {true, *sixel, start, last + 1};
  }
  return {};
}

bool AskDeviceAttributes(int outFd) {
  constexpr std::string_view kQuery = "\033[c";
  for (;;) {
    const ssize_t sent = write(outFd, kQuery.data(), kQuery.size());
    if (sent < 0 && errno == EINTR) continue;
    // A partial write counts as not sent.
    return sent == static_cast<ssize_t>(kQuery.size());
  }
}

}  // namespace mwq
