#include "serve/answer_cache.h"

#include <algorithm>

#include "places/data_files.h"
#include "runs/atlas_table.h"
#include "runs/settings_read.h"
#include "serve/http_answer.h"
#include "serve/query_string.h"
#include "zones/zone_file.h"

namespace mwq::serve {

namespace {

// Below this a gzip member saves nothing worth the header.
constexpr std::size_t kGzipFrom = 200;

}  // namespace

void Mark(DataStamp& stamp, const std::string& path) { stamp.marks.push_back(IdentityOf(path)); }

DataPaths::DataPaths(const std::filesystem::path& folder) {
  files = {folder / kSettingsFileName, folder / kAtlasFileName, folder / kGazetteerFileName};
  const std::filesystem::path installed = InstalledDataFolder();
  if (!installed.empty()) files.push_back(installed / kGazetteerFileName);
}

DataStamp DataPaths::Stamp(const std::string& zoneFile) const {
  DataStamp stamp;
  stamp.marks.reserve(files.size() + 1);
  for (const std::string& file : files) Mark(stamp, file);
  if (!zoneFile.empty()) Mark(stamp, zoneFile);
  return stamp;
}

std::string ZoneFileOf(const std::string& zone) {
  return zone.empty() ? std::string() : (ZoneDatabaseFolder() / zone).string();
}

ReadyAnswer::ReadyAnswer(Answer a) : answer(std::move(a)) {
  if (answer.status == 200) tag = EntityTag(answer.body, "");
}

const std::string& ReadyAnswer::Gzipped() {
  if (!gzipTried_) {
    gzipTried_ = true;
    if (answer.body.size() > kGzipFrom) gzipped_ = serve::Gzipped(answer.body);
    if (!gzipped_.empty()) gzipTag = EntityTag(answer.body, "gzip");
  }
  return gzipped_;
}

std::shared_ptr<ReadyAnswer> AnswerCache::Find(const std::string& key) {
  const auto found = byKey_.find(key);
  if (found == byKey_.end()) return nullptr;
  const std::list<Entry>::iterator entry = found->second;
  if (Current(entry->zoneFile) != entry->stamp) {
    Drop(entry);
    return nullptr;
  }
  order_.splice(order_.begin(), order_, entry);
  return entry->answer;
}

void AnswerCache::Keep(const std::string& key, std::shared_ptr<ReadyAnswer> answer, DataStamp stamp,
                       std::string zoneFile) {
  // The gzip form, when made, is some tenth of the plain one: a quarter is counted for it.
  const std::size_t bytes = key.size() + answer->answer.body.size() * 5 / 4 + 512;
  if (bytes > budget_ / 2) return;
  if (const auto found = byKey_.find(key); found != byKey_.end()) Drop(found->second);
  while (bytes_ + bytes > budget_ && !order_.empty()) Drop(std::prev(order_.end()));
  // The stamp is the files as they are now: the latest look at them.
  seen_[zoneFile] = {stamp, std::chrono::steady_clock::now()};
  order_.push_front({key, std::move(answer), std::move(stamp), std::move(zoneFile), bytes});
  byKey_[key] = order_.begin();
  bytes_ += bytes;
}

const DataStamp& AnswerCache::Current(const std::string& zoneFile) {
  const auto now = std::chrono::steady_clock::now();
  Seen& seen = seen_[zoneFile];
  if (seen.stamp.marks.empty() || now - seen.at >= recheck_) seen = {paths_.Stamp(zoneFile), now};
  return seen.stamp;
}

void AnswerCache::Drop(std::list<Entry>::iterator entry) {
  bytes_ -= entry->bytes;
  byKey_.erase(entry->key);
  order_.erase(entry);
}

std::string CacheKey(const Ask& ask) {
  // An answer reads the target, the Accept and Accept-Language headers of a
  // request (GET and HEAD share it), and the clock, which a kept answer does
  // not depend on: a header it comes to read goes in here too.
  static_assert(sizeof(Ask) == 4 * sizeof(std::string_view) + sizeof(std::chrono::sys_seconds),
                "what an answer reads of a request goes into its cache key");
  const auto [path, query] = SplitTarget(ask.target);
  std::vector<std::string_view> items;
  for (std::string_view rest = query; !rest.empty();) {
    const std::size_t amp = rest.find('&');
    items.push_back(rest.substr(0, amp));
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
  }
  std::sort(items.begin(), items.end());
  std::string key(path);
  for (std::string_view item : items) (key += '&') += item;
  (key += '\n') += ask.accept;
  (key += '\n') += ask.acceptLanguage;
  return key;
}

}  // namespace mwq::serve
