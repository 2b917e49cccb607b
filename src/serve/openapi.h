#pragma once

#include <string_view>

namespace mwq::serve {

// The OpenAPI 3.1 document of the routes.
std::string_view OpenApiDocument();

}  // namespace mwq::serve
