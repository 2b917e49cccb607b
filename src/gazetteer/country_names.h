#pragma once

#include <string_view>

namespace mwq {

// The English name of a country from its ISO 3166-1 alpha-2 code ("NO":
// "Norway"); empty for a code the gazetteer has no town of.
std::string_view CountryName(std::string_view code);

// The code of the country of that name, in any case ("united states", "USA":
// "US"); empty when no country is named so. The name is compared letter for
// letter, so a folded name ("cote d'ivoire") finds its country.
std::string_view CountryCodeNamed(std::string_view name);

}  // namespace mwq
