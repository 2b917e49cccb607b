#pragma once

#include <string_view>

#include "conventions/method.h"
#include "conventions/options.h"

namespace mwq::conventions {

// The method a country's own authority publishes its times by, for
// `--method auto`: one table, each row with why.
struct CountryMethod {
  std::string_view country;  // ISO 3166-1 alpha-2
  std::string_view method;   // a name of Methods()
  bool hanafiAsr;            // the Asr its mosques keep
  std::string_view why;      // who sets the times there
};

// The row of the country; for a country without one (or none known), the
// Muslim World League's method, the most widely used where no authority
// publishes its own.
const CountryMethod& MethodOfCountry(std::string_view country);

}  // namespace mwq::conventions
