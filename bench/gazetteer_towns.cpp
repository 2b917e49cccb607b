// Every town of the world gazetteer as a line of a places file, for the
// --places figure (bench/places_vs_ipraytime.sh): "Name, REGION, CC" with
// --names, else "lat,lon,zone".
#include <cstdio>
#include <cstring>
#include <exception>

#include "gazetteer/gazetteer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gazetteer_towns GAZETTEER.mwg [--names]\n");
    return 2;
  }
  const bool names = argc > 2 && std::strcmp(argv[2], "--names") == 0;
  try {
    const mwq::Gazetteer gazetteer = mwq::Gazetteer::Open(argv[1]);
    for (std::uint32_t i = 0; i < gazetteer.TownCount(); ++i) {
      const mwq::GazetteerTown town = gazetteer.Town(i);
      if (names) {
        std::printf("%s, %s%s%s\n", town.name.c_str(), town.region.c_str(), town.region.empty() ? "" : ", ",
                    town.country.c_str());
      } else {
        std::printf("%.5f,%.5f,%s\n", town.latitude, town.longitude, town.zone.c_str());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gazetteer_towns: %s\n", e.what());
    return 1;
  }
  return 0;
}
