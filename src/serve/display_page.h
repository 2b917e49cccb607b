#pragma once

#include <string_view>

namespace mwq::serve {

// The mosque display: the page, which reads its town and method from its
// own address, and its script, which asks /v1/day for today and tomorrow.
std::string_view DisplayPage();
std::string_view DisplayScript();

}  // namespace mwq::serve
