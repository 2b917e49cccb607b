/*
 * Sends each document to the spooler as a job of its own on the default destination. The text, raw
 * and picture calls differ only in format and options and all end in SubmitJob, which creates the
 * job, writes the bytes and closes the document in that order. Ready and TakesRaw answer from the
 * destination's attributes. The destination is looked up afresh on every call, so no state is kept
 * between calls.
 */
#include "cups/cups_printer.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

namespace mwq {

namespace {

constexpr const char* kJobTitle = "Mawqitar";
constexpr const char* kStateStopped = "5";  // IPP printer-state: stopped
constexpr const char* kRawModel = "Local Raw Printer";
constexpr const char* kPngFormat = "image/png";
constexpr const char* kPortrait = "3";  // IPP orientation-requested
constexpr const char* kLandscape = "4";

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

// Null when there is no default destination, so callers test it before use.
DestPtr DefaultDest() { return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)); }

// The text belongs to dest and is valid only while dest lives; null when the attribute is absent.
const char* Option(const cups_dest_t& dest, const char* name) {
  return cupsGetOption(name, dest.num_options, dest.options);
}

// One job of one document on the default destination; false when the spooler
// did not take it.
bool SubmitJob(const std::string& bytes, const char* format, int numOptions, cups_option_t* options) {
  DestPtr dest = DefaultDest();
  if (!dest) return false;
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, kJobTitle, numOptions, options);
  // No job exists yet, so there is nothing to cancel.
  if (job <= 0) return false;
  // The last argument marks this as the job's final document.
  const bool started =
      cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, kJobTitle, format, 1) == HTTP_STATUS_CONTINUE;
  bool sent = started;
  if (sent && !bytes.empty())
    sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
  // A started document is finished even after a failed write, so the request is complete.
  const bool finished =
      started && cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_CONFLICTING;
  if (sent && finished) return true;
  // The job was already created, so a failed start, write or finish must cancel it or it would
  // stay in the queue.
  cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
  return false;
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

bool CupsPrinter::TakesRaw() {
  DestPtr dest = DefaultDest();
  if (!dest) return true;
  const char* model = Option(*dest, "printer-make-and-model");
  return model == nullptr || std::strcmp(model, kRawModel) == 0;
}

bool CupsPrinter::SubmitPicture(const std::string& png, bool landscape) {
  cups_option_t* options = nullptr;
  // cupsAddOption may move the array and returns the new count, so both are carried on to the next
  // call and to cupsFreeOptions.
  int count = cupsAddOption("fit-to-page", "true", 0, &options);
  count = cupsAddOption("orientation-requested", landscape ? kLandscape : kPortrait, count, &options);
  const bool sent = SubmitJob(png, kPngFormat, count, options);
  cupsFreeOptions(count, options);
  return sent;
}

bool CupsPrinter::Submit(const std::string& bytes, const char* format) {
  return SubmitJob(bytes, format, 0, nullptr);
}

}  // namespace mwq
