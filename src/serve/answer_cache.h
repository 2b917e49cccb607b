#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gazetteer/mapped_file.h"
#include "serve/api.h"

namespace mwq::serve {

// The identity of the files an answer was made from (the settings, the
// atlas, the gazetteer and the zone's file), each in turn, or that it is
// missing. A file saved anew changes it.
struct DataStamp {
  std::vector<std::optional<FileIdentity>> marks;
  bool operator==(const DataStamp&) const = default;
};

// The file's marks added to the stamp.
void Mark(DataStamp& stamp, const std::string& file);

// Where those files are, found once: the gazetteer at both places it may be
// read from, so one appearing in the folder counts as a change.
struct DataPaths {
  explicit DataPaths(const std::filesystem::path& folder);
  std::vector<std::string> files;
  DataStamp Stamp(const std::string& zoneFile) const;  // zoneFile: empty for none
};

// The file of a zone in the database (empty for none).
std::string ZoneFileOf(const std::string& zone);

// An answer ready to send, with its entity tag; its gzip form is made when
// first asked for and kept with it.
struct ReadyAnswer {
  explicit ReadyAnswer(Answer a);
  const std::string& Gzipped();  // empty when it is too short to gain, or zlib failed
  Answer answer;
  std::string tag;
  std::string gzipTag;

 private:
  bool gzipTried_ = false;
  std::string gzipped_;
};

// The answers that never change for the same request (a date given whole,
// the towns, the methods), by request, each with the stamp of the data
// files it was made from: an answer whose files have changed since is made
// again. The files are looked at again when last looked at more than
// `recheck` ago, so a file saved anew is seen within that (each look is
// some `stat`s, a quarter of what a kept answer costs). One a worker, so no
// lock; at most `budget` bytes of answers, the least recently used dropped
// first.
class AnswerCache {
 public:
  AnswerCache(const std::filesystem::path& folder, std::size_t budget, std::chrono::milliseconds recheck)
      : paths_(folder), budget_(budget), recheck_(recheck) {}

  // The kept answer to the request, if its files are unchanged.
  std::shared_ptr<ReadyAnswer> Find(const std::string& key);
  // The stamp of the data files now, and of the zone's file.
  DataStamp Stamp(const std::string& zoneFile) const { return paths_.Stamp(zoneFile); }
  // Keeps an answer made from files of `stamp` (taken before it was made),
  // its zone's file `zoneFile`.
  void Keep(const std::string& key, std::shared_ptr<ReadyAnswer> answer, DataStamp stamp,
            std::string zoneFile);

  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<ReadyAnswer> answer;
    DataStamp stamp;
    std::string zoneFile;
    std::size_t bytes;
  };
  // The files as last looked at, by zone file ("" for none).
  struct Seen {
    DataStamp stamp;
    std::chrono::steady_clock::time_point at;
  };
  const DataStamp& Current(const std::string& zoneFile);
  void Drop(std::list<Entry>::iterator entry);

  DataPaths paths_;
  std::size_t budget_;
  std::chrono::milliseconds recheck_;
  std::size_t bytes_ = 0;
  std::list<Entry> order_;  // the most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  std::unordered_map<std::string, Seen> seen_;
};

// What an answer depends on of a request, as one key: its path, its
// parameters in the order of their names, and every header an answer reads.
std::string CacheKey(const Ask& ask);

}  // namespace mwq::serve
