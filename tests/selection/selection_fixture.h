#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/headless.h"

namespace mwq::test {

// Runs a screen until it waits for a key the test did not script, so the
// screen can be read as the user sees it at that moment.
inline void RunUntilWaiting(const std::function<void()>& screen) {
  try {
    screen();
    ADD_FAILURE() << "the screen returned instead of waiting for a key";
  } catch (const KeysExhausted&) {
  }
}

// CITY01, CITY02...: names that sort in the order of their numbers.
inline std::string CityName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "CITY%02d", i);
  return name;
}

}  // namespace mwq::test
