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

// Asks the terminal on outFd for its primary device attributes, without
// waiting for the answer: the key decoder takes it whenever it comes. True
// when the question went out.
bool AskDeviceAttributes(int outFd);

}  // namespace mwq
