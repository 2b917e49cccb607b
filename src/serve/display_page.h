#pragma once

#include <string>
#include <string_view>

#include "language/language.h"

namespace mwq::serve {

// The mosque display: the page, which reads its town and method from its
// own address, and its script, which asks /v1/day for today and tomorrow.
// The page carries its words in the language, its direction (right to left
// for Arabic, Persian and Urdu, which mirrors its grid) and its digits.
std::string DisplayPage(const Language& language);
std::string_view DisplayScript();

}  // namespace mwq::serve
