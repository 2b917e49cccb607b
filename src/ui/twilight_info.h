#pragma once

namespace mwq {

struct Program;

// The page on why Fajr and Isha cannot always be computed at high latitudes.
void ShowTwilightInfo(Program& p);

}  // namespace mwq
