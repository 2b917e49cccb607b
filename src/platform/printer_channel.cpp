#include "platform/printer_channel.h"

namespace mwq {

PrinterChannel::~PrinterChannel() {
  if (!closed_) Close();
}

bool PrinterChannel::Close() {
  if (closed_) return true;
  closed_ = true;
  return printer_.SubmitText(text_);
}

}  // namespace mwq
