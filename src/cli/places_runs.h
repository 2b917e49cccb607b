#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "language/language.h"
#include "requests/place_text.h"

namespace mwq::cli {

// The longest line of a places file: a town with its qualifiers is far shorter.
inline constexpr std::size_t kLongestPlacesLine = 1024;

// One line of a places file, as read.
struct PlacesLine {
  std::size_t number = 0;  // from 1
  std::string text;        // without its line end and the blanks around it
  std::string fault;       // why the line is no place's text; empty when it is one
};

// The lines of a places file that say something: blank lines and lines
// beginning with # are passed over. A line too long, with a control byte
// or not in UTF-8 comes back with its fault, never with its bytes; a byte
// order mark before the first line is dropped.
class PlacesReader {
 public:
  explicit PlacesReader(std::istream& in) : in_(in) {}
  bool Next(PlacesLine& line);  // false at the end of the file

 private:
  std::istream& in_;
  std::size_t number_ = 0;
};

// A line's place as its parameters: "lat,lon" or "lat,lon,zone" where its
// first field is written as a latitude (figures, signs, points and colons,
// a last N or S), else a town's name with its qualifiers ("Springfield, IL,
// US", "23 August"). BadParameter for a position of another shape.
requests::PlaceArguments PlacesLineArguments(std::string_view text);

// One place's table in the run's format (CSV with its header, or one JSON
// object); an exception is the line's error. Its notices go to `notes`.
using PlaceTableText = std::function<std::string(const requests::PlaceArguments&, std::ostream& notes)>;

struct PlacesOutcome {
  std::size_t done = 0;    // places computed
  std::size_t failed = 0;  // lines refused
};

// Every place of the file in one output: CSV under one header, each row led
// by its line's number ("line"), or JSON lines, one object a place with its
// "line" first. Each refused line's error goes to `err` as
// "mawqitar: FILE:LINE: ...", and the others are computed; `emit` takes the
// output piece by piece. `notes` (null: none) takes each place's notices,
// named by their line the same way; errors are said in `language`.
// FileTrouble and a damaged file's PlaceTrouble stop the run.
PlacesOutcome RunPlaces(std::istream& in, std::string_view fileName, bool json, const PlaceTableText& table,
                        const std::function<void(std::string_view)>& emit, std::ostream& err,
                        std::ostream* notes, const Language& language);

// JSON text on one line: the blanks outside its strings dropped.
std::string OneLineJson(std::string_view json);

}  // namespace mwq::cli
