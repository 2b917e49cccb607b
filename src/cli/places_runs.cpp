#include "cli/places_runs.h"

#include <sstream>

#include "cli/cli_errors.h"
#include "cli/shown_text.h"
#include "gazetteer/utf8.h"
#include "language/utf8.h"
#include "places/place_trouble.h"

namespace mwq::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Why the bytes are no line of text, or nothing.
std::string TextFault(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
      return "a control byte (" + std::to_string(byte) + ") in it: this is no text file of places";
    const gazetteer::Utf8CodePoint c = gazetteer::DecodeUtf8(text, at);
    // A byte that begins no sequence comes back alone as U+FFFD.
    if (c.value == 0xFFFD && c.length == 1) return "not UTF-8 text";
    at += c.length;
  }
  return {};
}

}  // namespace

bool PlacesReader::Next(PlacesLine& line) {
  std::streambuf& bytes = *in_.rdbuf();
  for (;;) {
    if (bytes.sgetc() == std::char_traits<char>::eof()) return false;
    std::string text;
    std::size_t length = 0;
    // Only the first bytes of a line are kept, so no line fills memory.
    for (int c = bytes.sbumpc(); c != std::char_traits<char>::eof() && c != '\n'; c = bytes.sbumpc()) {
      if (length++ <= kLongestPlacesLine) text += static_cast<char>(c);
    }
    ++number_;
    if (!text.empty() && text.back() == '\r' && length <= kLongestPlacesLine + 1) {
      text.pop_back();
      --length;
    }
    if (number_ == 1 && text.starts_with(kByteOrderMark)) {
      text.erase(0, kByteOrderMark.size());
      length -= kByteOrderMark.size();
    }
    line = PlacesLine{number_, {}, {}};
    if (length > kLongestPlacesLine) {
      line.fault = "longer than " + std::to_string(kLongestPlacesLine) + " bytes (" + std::to_string(length) +
                   "): no place's line";
      return true;
    }
    line.fault = TextFault(text);
    if (!line.fault.empty()) return true;
    const std::string_view said = Trimmed(text);
    if (said.empty() || said.front() == '#') continue;
    line.text = said;
    return true;
  }
}

namespace {

// Whether a line's first field is written as a latitude is (51.5, -33.87,
// 51:32N), not as a name that begins with a figure ("23 August").
bool LooksLikeLatitude(std::string_view field) {
  if (!field.empty() &&
      (field.back() == 'N' || field.back() == 'S' || field.back() == 'n' || field.back() == 's'))
    field.remove_suffix(1);
  field = Trimmed(field);
  return !field.empty() && field.find_first_not_of("0123456789.+-:") == std::string_view::npos &&
         field.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

requests::PlaceArguments PlacesLineArguments(std::string_view text) {
  requests::PlaceArguments typed;
  if (!LooksLikeLatitude(text.substr(0, text.find(',')))) {
    typed.place = text;
    return typed;
  }
  std::string* fields[] = {&typed.lat, &typed.lon, &typed.tz};
  std::size_t count = 0;
  for (std::size_t at = 0; at <= text.size(); ++count) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    if (count < std::size(fields)) *fields[count] = Trimmed(text.substr(at, comma - at));
    at = comma + 1;
  }
  if (count < 2 || count > 3 || typed.lat.empty() || typed.lon.empty() || (count == 3 && typed.tz.empty()))
    throw requests::BadParameter("place", "a position is LAT,LON or LAT,LON,ZONE (51.5,-0.12,Europe/London)");
  return typed;
}

std::string OneLineJson(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < json.size()) {
        out += json[++i];
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
      out += c;
    } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
      out += c;
    }
  }
  return out;
}

namespace {

// The place's notices, each line named by the places file's line.
void PassNotes(const std::string& said, const std::string& where, std::ostream& notes) {
  constexpr std::string_view kLead = "mawqitar: ";
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(kLead)) line.erase(0, kLead.size());
    notes << kLead << where << line << "\n";
  }
}

// The rows of one place's CSV, each led by the line's number; the header
// too when it is the first.
void EmitCsv(const std::string& csv, std::size_t number, bool withHeader,
             const std::function<void(std::string_view)>& emit) {
  const std::string lead = std::to_string(number) + ",";
  std::string out;
  std::size_t at = csv.find('\n');
  if (withHeader) out += "line," + csv.substr(0, at + 1);
  for (at = at == std::string::npos ? csv.size() : at + 1; at < csv.size();) {
    const std::size_t end = std::min(csv.find('\n', at), csv.size() - 1);
    (out += lead).append(csv, at, end + 1 - at);
    at = end + 1;
  }
  emit(out);
}

void EmitJson(const std::string& json, std::size_t number,
              const std::function<void(std::string_view)>& emit) {
  std::string line = OneLineJson(json);
  // One object: its members after the line's number.
  const bool members = line.size() > 2;
  line.insert(1, "\"line\":" + std::to_string(number) + (members ? "," : ""));
  line += '\n';
  emit(line);
}

bool StopsTheRun(const PlaceTrouble& e) { return e.kind() == PlaceTrouble::Kind::kFile; }

}  // namespace

PlacesOutcome RunPlaces(std::istream& in, std::string_view fileName, bool json, const PlaceTableText& table,
                        const std::function<void(std::string_view)>& emit, std::ostream& err,
                        std::ostream* notes, const Language& language) {
  PlacesOutcome outcome;
  PlacesReader reader(in);
  std::ostringstream said;
  std::ostream nowhere(nullptr);
  std::ostream& lineNotes = notes ? static_cast<std::ostream&>(said) : nowhere;
  for (PlacesLine line; reader.Next(line);) {
    const std::string where = std::string(fileName) + ":" + std::to_string(line.number) + ": ";
    if (!line.fault.empty()) {
      err << "mawqitar: " << where << line.fault << "\n";
      ++outcome.failed;
      continue;
    }
    said.str({});
    try {
      const std::string text = table(PlacesLineArguments(line.text), lineNotes);
      if (notes) PassNotes(said.str(), where, *notes);
      if (json) {
        EmitJson(text, line.number, emit);
      } else {
        EmitCsv(text, line.number, outcome.done == 0, emit);
      }
      ++outcome.done;
    } catch (const FileTrouble&) {
      throw;
    } catch (const PlaceTrouble& e) {
      if (StopsTheRun(e)) throw;
      err << "mawqitar: " << where << ShownMessage(SaidIn(language, e)) << "\n";
      ++outcome.failed;
    } catch (const UsageError& e) {
      err << "mawqitar: " << where << ShownMessage(SaidIn(language, e)) << "\n";
      ++outcome.failed;
    } catch (const requests::BadParameter& e) {
      err << "mawqitar: " << where << ShownMessage(SaidIn(language, e)) << "\n";
      ++outcome.failed;
    } catch (const std::exception& e) {
      err << "mawqitar: " << where << ShownMessage(e.what()) << "\n";
      ++outcome.failed;
    }
  }
  return outcome;
}

}  // namespace mwq::cli
