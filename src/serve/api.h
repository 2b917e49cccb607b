#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "places/gazetteer_places.h"
#include "requests/language_choice.h"
#include "requests/user_config.h"
#include "runs/atlas_table.h"

namespace mwq::serve {

// What an answer needs of a request.
struct Ask {
  std::string_view method;  // GET or HEAD; anything else is refused
  std::string_view target;  // path and query
  std::string_view accept;  // the Accept header
  std::chrono::sys_seconds now;
  std::string_view acceptLanguage = {};  // the Accept-Language header
};

struct Answer {
  int status = 200;
  std::string contentType;
  std::string body;
  // How long a cache may keep it: empty for an error (no-store).
  std::string cacheControl;
  std::string route;  // the route's pattern, for the metrics ("other" for none)
  std::vector<std::pair<std::string, std::string>> headers;
  // The same request gets the same bytes whenever it is asked (a date given
  // whole), while the data files stay as they are.
  bool keeps = false;
  std::string zone;  // the IANA zone whose file it was computed on; empty for none
};

// The data files of the working folder, each opened when first needed and
// kept by one worker: nothing a request asks changes them.
struct DataFiles {
  explicit DataFiles(std::filesystem::path dataFolder)
      : folder(dataFolder), atlas(std::make_unique<AtlasTable>()), gazetteer(dataFolder) {}
  std::filesystem::path folder;
  std::unique_ptr<AtlasTable> atlas;
  GazetteerFile gazetteer;
  std::mutex* pluginLock = nullptr;  // the calendar plugin is loaded by one worker at a time
  // The town and conventions of the user's settings file, for a request that
  // names none (read once, at start).
  requests::UserConfig settings;
  std::shared_ptr<const requests::LanguageSet> languages;  // none: English alone
};

// The answer to a GET of the API or the display page; /metrics is the
// server's own.
Answer Respond(const Ask& ask, DataFiles& files);

// A problem document (RFC 9457) for `status`, naming the parameter where
// there is one.
Answer Problem(int status, std::string_view detail, std::string_view parameter = {});

}  // namespace mwq::serve
