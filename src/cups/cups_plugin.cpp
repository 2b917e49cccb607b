// The printing plugin: jobs for the CUPS spooler, loaded by the full-screen
// program the first time it prints.
#include "cups/cups_printer.h"

extern "C" __attribute__((visibility("default"))) mwq::Printer* mwq_cups_plugin() {
  return new mwq::CupsPrinter;
}
