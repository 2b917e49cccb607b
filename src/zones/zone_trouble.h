#pragma once

#include <stdexcept>
#include <string>

namespace mwq {

// A zone that cannot be had: a name that is no zone (or one the database
// lacks), no database at all, or a zone file that cannot be used. The message
// names the zone or the file.
class ZoneTrouble : public std::runtime_error {
 public:
  enum class Kind {
    kUnknownZone,  // the name: the caller's to correct
    kNoDatabase,   // the system's: no database, or one without a zone it must hold
    kDamagedFile,  // the system's: a zone file that is damaged, or no file at all
  };
  ZoneTrouble(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace mwq
