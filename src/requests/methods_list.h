#pragma once

#include <string>

namespace mwq::requests {

// Every method with its parameters, its authority and where its figures are
// published: two lines a method, the name first.
std::string MethodsText();

// The same as a JSON array, one object a method.
std::string MethodsJson();

}  // namespace mwq::requests
