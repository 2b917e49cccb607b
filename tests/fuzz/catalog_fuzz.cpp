// The input is a message catalog (a .mo file). Whatever it holds, the reader
// takes it whole or refuses it with a reason; what it takes gives UTF-8
// translations with the arguments of their messages, which format safely.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "language/language.h"
#include "language/mo_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mwq;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string trouble;
  std::optional<MoCatalog> catalog = MoCatalog::Parse(bytes, trouble);
  if (!catalog) {
    fuzz::Require(!trouble.empty(), "a refused catalog says why");
    return 0;
  }
  for (const char* message : {"Asr", "Time zone: %s", "%1$s %2$s in %3$s"}) {
    const std::optional<std::string_view> found = catalog->Find(message);
    if (!found) continue;
    fuzz::Require(IsUtf8(*found), "a translation is UTF-8");
    fuzz::Require(ArgumentPlaces(*found) == ArgumentPlaces(message),
                  "a translation takes its message's arguments");
  }
  const Language language(*FindLanguage("tr"), std::move(catalog));
  (void)language.Format("%1$s %2$s in %3$s", {"a", "b", "c"});
  (void)language.Format("Time zone: %s", {"Europe/Istanbul"});
  return 0;
}
