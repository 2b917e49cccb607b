#include "cups/cups_printer.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

namespace mwq {

namespace {

constexpr const char* kJobTitle = "Mawqitar";
constexpr const char* kStateStopped = "5";  // IPP printer-state: stopped

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

DestPtr DefaultDest() { return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)); }

const char* Option(const cups_dest_t& dest, const char* name) {
  return cupsGetOption(name, dest.num_options, dest.options);
}

}  // namespace

bool CupsPrinter::Ready() {
  DestPtr dest = DefaultDest();
  if (!dest) return false;
  const char* state = Option(*dest, "printer-state");
  const char* accepting = Option(*dest, "printer-is-accepting-jobs");
  if (state != nullptr && std::strcmp(state, kStateStopped) == 0) return false;
  // A destination that does not report the attribute is taken to accept jobs.
  return accepting == nullptr || std::strcmp(accepting, "true") == 0;
}

bool CupsPrinter::SubmitText(const std::string& bytes) { return Submit(bytes, CUPS_FORMAT_TEXT); }

bool CupsPrinter::SubmitRaw(const std::string& bytes) { return Submit(bytes, CUPS_FORMAT_RAW); }

bool CupsPrinter::Submit(const std::string& bytes, const char* format) {
  DestPtr dest = DefaultDest();
  if (!dest) return false;
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, kJobTitle, 0, nullptr);
  if (job <= 0) return false;
  const bool started =
      cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, kJobTitle, format, 1) == HTTP_STATUS_CONTINUE;
  bool sent = started;
  if (sent && !bytes.empty())
    sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
  // A started document is finished even after a failed write, so the request is complete.
  const bool finished =
      started && cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_CONFLICTING;
  if (sent && finished) return true;
  cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
  return false;
}

}  // namespace mwq
