#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mwq {

// A terminal's answer to the primary device attributes query (ESC [ c):
// ESC [ ? Ps ; ... ; Ps c. Where it lies in the bytes read, so whatever came
// around it (keys the user typed meanwhile) can still be read as keys.
struct DeviceAttributesReply {
  bool found = false;
  bool sixel = false;              // one of its parameters is 4
  std::size_t begin = 0, end = 0;  // [begin, end) of the reply when found
};

// The first complete reply in `bytes`; not found when there is none (no
// answer, garbage, a reply cut short).
DeviceAttributesReply ParseDeviceAttributes(std::string_view bytes);

// Asks the terminal on outFd for its primary device attributes and reads its
// answer from inFd for up to timeoutMs; true when it says it draws sixel
// images. No answer counts as no. The terminal must already be in a mode
// that neither echoes nor waits for a line. Bytes read that were not the
// answer are left in `others`, in the order they came.
bool TerminalDrawsSixel(int inFd, int outFd, int timeoutMs, std::string& others);

}  // namespace mwq
