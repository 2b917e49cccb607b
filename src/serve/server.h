#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>  // Boost 1.74's Asio uses std::exchange without it

#include "requests/user_config.h"

namespace mwq::serve {

struct ServerOptions {
  std::string listen = "127.0.0.1:8080";  // ADDR:PORT, [IPv6]:PORT
  std::filesystem::path folder;           // the data files' working folder
  bool accessLog = false;                 // one line of JSON per request on standard error
  requests::UserConfig settings;          // the settings file's: what a request leaves out
};

// Serves until SIGTERM or SIGINT, then finishes the requests in flight and
// returns 0 (at most 5 s later). 2 for an address that is no address; 1
// when it cannot be listened on. Errors go to `err`.
int RunServer(const ServerOptions& options, std::ostream& err);

}  // namespace mwq::serve
