#include "serve/openapi.h"

#include <string>

namespace mwq::serve {

namespace {

// The parameters every route of a place takes, and those of the calculation.
constexpr std::string_view kPlace =
    R"({"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"$ref": "#/components/parameters/ref"},
      {"$ref": "#/components/parameters/height"}, {"$ref": "#/components/parameters/summer"},
      {"$ref": "#/components/parameters/tz"})";
constexpr std::string_view kConvention =
    R"({"$ref": "#/components/parameters/method"}, {"$ref": "#/components/parameters/asr"},
      {"$ref": "#/components/parameters/high_latitude"}, {"$ref": "#/components/parameters/adjust"},
      {"$ref": "#/components/parameters/imsak"}, {"$ref": "#/components/parameters/fajr_angle"},
      {"$ref": "#/components/parameters/isha_angle"})";
// The language of the names: lang=, else Accept-Language; digits=ascii.
constexpr std::string_view kLanguage =
    R"({"$ref": "#/components/parameters/lang"}, {"$ref": "#/components/parameters/digits"})";
constexpr std::string_view kBadParameter = R"("400": {"$ref": "#/components/responses/Problem"})";
constexpr std::string_view kUnknownPlace =
    R"("400": {"$ref": "#/components/responses/Problem"}, "404": {"$ref": "#/components/responses/Problem"})";

std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view p : pieces) out += p;
  return out;
}

// /v1/day, /v1/month and /v1/year differ only in their summary and the parameter of their dates.
std::string TableRoute(std::string_view path, std::string_view summary, std::string_view dates) {
  return Join({R"(
    ")",
               path, R"(": {"get": {"summary": ")", summary, R"(", "parameters": [
      )",
               kPlace, ",\n      ", dates, ",\n      ", kConvention, R"(,
      {"$ref": "#/components/parameters/hijri"}, {"$ref": "#/components/parameters/hijri_adjust"},
      {"$ref": "#/components/parameters/format"}, )",
               kLanguage, R"(],
      "responses": {"200": {"$ref": "#/components/responses/Table"}, "304": {"description": "Not modified"},
                    )",
               kUnknownPlace, "}}},"});
}

std::string Document() {
  return Join(
      {R"({
  "openapi": "3.1.0",
  "info": {"title": "Mawqitar", "version": "1",
           "description": "Prayer times, the Qibla and Hijri dates: the command line's values over HTTP."},
  "paths": {)",
       TableRoute("/v1/day", "One day's times",
                  R"({"name": "date", "in": "query", "schema": {"type": "string"},
       "description": "YYYY-MM-DD, today, tomorrow, yesterday, +N or -N; default today at the place"})"),
       TableRoute(
           "/v1/month", "A month's times",
           R"({"name": "month", "in": "query", "schema": {"type": "string", "pattern": "^[0-9]{4}-[0-9]{2}$"}})"),
       TableRoute(
           "/v1/year", "A year's times",
           R"({"name": "year", "in": "query", "schema": {"type": "string", "pattern": "^[0-9]{4}$"}})"),
       R"(
    "/v1/next": {"get": {"summary": "The next prayer", "parameters": [
      )",
       kPlace,
       ",\n      ",
       kConvention,
       R"(,
      {"name": "now", "in": "query", "schema": {"type": "string"}, "description": "ISO 8601 instant"}, )",
       kLanguage,
       R"(],
      "responses": {"200": {"description": "The next prayer", "content": {"application/json": {"schema": {
        "type": "object", "required": ["text", "class", "prayer", "name", "time", "instant", "minutes_left", "tomorrow", "place"],
        "properties": {"text": {"type": "string"}, "class": {"type": "string"}, "prayer": {"type": "string"},
          "name": {"type": "string", "description": "the prayer's name in the language"},
          "time": {"type": "string"}, "instant": {"type": "string"}, "minutes_left": {"type": "integer"},
          "tomorrow": {"type": "boolean"}, "place": {"type": "string"}}}}}},
        )",
       kUnknownPlace,
       R"(}}},
    "/v1/qibla": {"get": {"summary": "The Qibla, the distance to Makkah and the declination", "parameters": [
      )",
       kPlace,
       R"(, {"name": "date", "in": "query", "schema": {"type": "string"}}],
      "responses": {"200": {"description": "The Qibla", "content": {"application/json": {"schema": {"type": "object",
        "required": ["place", "date", "bearing", "no_bearing_reason"],
        "properties": {"bearing": {"type": ["number", "null"]}, "no_bearing_reason": {"type": ["string", "null"]}}}}}},
                    )",
       kUnknownPlace,
       R"(}}},
    "/v1/towns": {"get": {"summary": "The atlas, or the towns whose name begins so",
      "parameters": [{"name": "search", "in": "query", "schema": {"type": "string"}}],
      "responses": {"200": {"description": "Towns", "content": {"application/json": {"schema": {"type": "object",
        "required": ["towns"], "properties": {"towns": {"type": "array", "items": {"type": "object",
          "required": ["name", "latitude", "longitude"]}}}}}}},
                    )",
       kBadParameter,
       R"(}}},
    "/v1/methods": {"get": {"summary": "The calculation methods",
      "responses": {"200": {"description": "Methods", "content": {"application/json": {"schema": {"type": "array",
        "items": {"type": "object", "required": ["name", "authority", "source"]}}}}},
                    )",
       kBadParameter,
       R"(}}},
    "/v1/hijri": {"get": {"summary": "A civil date's Hijri date, or a Hijri date's civil one", "parameters": [
      {"name": "date", "in": "query", "schema": {"type": "string"}},
      {"name": "hijri", "in": "query", "schema": {"type": "string", "pattern": "^[0-9]{4}-[0-9]{2}-[0-9]{2}$"}},
      {"name": "calendar", "in": "query", "schema": {"enum": ["umm-al-qura", "civil"]}},
      {"$ref": "#/components/parameters/hijri_adjust"}, )",
       kLanguage,
       R"(],
      "responses": {"200": {"description": "Both dates", "content": {"application/json": {"schema": {"type": "object",
        "required": ["date", "calendar", "hijri_adjust", "hijri_day", "hijri_month", "hijri_month_name", "hijri_year"],
        "properties": {"date": {"type": "string"}, "calendar": {"type": "string"}, "hijri_adjust": {"type": "integer"},
          "hijri_day": {"type": "integer"}, "hijri_month": {"type": "integer"}, "hijri_month_name": {"type": "string"},
          "hijri_year": {"type": "integer"}, "hijri_text": {"type": "string"}}}}}},
        )",
       kBadParameter,
       R"(}}},
    "/v1/calendar.ics": {"get": {"summary": "A year of events from today, to subscribe to", "parameters": [
      )",
       kPlace,
       ",\n      ",
       kConvention,
       R"(,
      {"name": "alarm", "in": "query", "schema": {"type": "integer", "minimum": 0, "maximum": 1440}},
      {"name": "duration", "in": "query", "schema": {"type": "integer", "minimum": 0, "maximum": 1440},
       "description": "each event's minutes; 0, an instant, by default"},
      {"name": "extra_events", "in": "query", "schema": {"type": "string"},
       "description": "the night's times as events too: imsak,middle-of-night,last-third or all"}, )",
       kLanguage,
       R"(],
      "responses": {"200": {"description": "iCalendar", "content": {"text/calendar": {"schema": {"type": "string"}}}},
                    )",
       kUnknownPlace,
       R"(}}},
    "/v1/openapi.json": {"get": {"summary": "This document",
      "responses": {"200": {"description": "OpenAPI", "content": {"application/json": {"schema": {"type": "object"}}}}}}},
    "/healthz": {"get": {"summary": "Readiness",
      "responses": {"200": {"description": "Ready", "content": {"application/json": {"schema": {"type": "object",
        "required": ["status"]}}}}}}},
    "/metrics": {"get": {"summary": "Prometheus metrics",
      "responses": {"200": {"description": "Text format", "content": {"text/plain": {"schema": {"type": "string"}}}}}}},
    "/display": {"get": {"summary": "The mosque display page", "parameters": [
      {"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"$ref": "#/components/parameters/tz"},
      {"$ref": "#/components/parameters/method"}, {"$ref": "#/components/parameters/asr"},
      {"$ref": "#/components/parameters/high_latitude"}, {"$ref": "#/components/parameters/adjust"},
      {"$ref": "#/components/parameters/hijri"}, {"$ref": "#/components/parameters/hijri_adjust"},
      {"name": "iqamah", "in": "query", "schema": {"type": "string"}, "description": "fajr+20,dhuhr+10,asr=13:30"},
      {"name": "now", "in": "query", "schema": {"type": "string"}, "description": "a fixed clock, for tests"}, )",
       kLanguage,
       R"(],
      "responses": {"200": {"description": "HTML", "content": {"text/html": {"schema": {"type": "string"}}}},
                    )",
       kBadParameter,
       R"(}}}
  },
  "components": {
    "parameters": {
      "town": {"name": "town", "in": "query", "schema": {"type": "string"}, "description": "An atlas or gazetteer town, qualifiers after commas"},
      "lat": {"name": "lat", "in": "query", "schema": {"type": "string"}, "description": "51.533 or 51:32N, within 90 degrees"},
      "lon": {"name": "lon", "in": "query", "schema": {"type": "string"}, "description": "-0.117 or 0:07W, within 180 degrees"},
      "ref": {"name": "ref", "in": "query", "schema": {"type": "string"}, "description": "the reference meridian, degrees"},
      "height": {"name": "height", "in": "query", "schema": {"type": "string"}, "description": "metres"},
      "summer": {"name": "summer", "in": "query", "schema": {"type": "string"}, "description": "the summer-time rule: Y or N"},
      "tz": {"name": "tz", "in": "query", "schema": {"type": "string"}, "description": "IANA zone"},
      "method": {"name": "method", "in": "query", "schema": {"type": "string"}, "description": "See /v1/methods"},
      "asr": {"name": "asr", "in": "query", "schema": {"enum": ["standard", "hanafi"]}},
      "high_latitude": {"name": "high_latitude", "in": "query", "schema": {"type": "string"}},
      "adjust": {"name": "adjust", "in": "query", "schema": {"type": "string"}, "description": "fajr=+2,isha=-2"},
      "imsak": {"name": "imsak", "in": "query", "schema": {"type": "string"}, "description": "minutes before Fajr"},
      "fajr_angle": {"name": "fajr_angle", "in": "query", "schema": {"type": "string"}, "description": "degrees"},
      "isha_angle": {"name": "isha_angle", "in": "query", "schema": {"type": "string"}, "description": "degrees"},
      "hijri": {"name": "hijri", "in": "query", "schema": {"enum": ["umm-al-qura", "civil"]}},
      "hijri_adjust": {"name": "hijri_adjust", "in": "query", "schema": {"type": "integer", "minimum": -2, "maximum": 2}},
      "format": {"name": "format", "in": "query", "schema": {"enum": ["json", "csv"]}},
      "lang": {"name": "lang", "in": "query", "schema": {"type": "string"},
               "description": "ar, bn, en, fa, fr, id, ms, ru, tr or ur; without it the best of Accept-Language; an unknown one is English"},
      "digits": {"name": "digits", "in": "query", "schema": {"enum": ["native", "ascii"]},
                 "description": "ascii keeps 0-9 in Arabic, Persian and Urdu"}
    },
    "responses": {
      "Table": {"description": "The timetable", "content": {
        "application/json": {"schema": {"$ref": "#/components/schemas/Table"}},
        "text/csv": {"schema": {"type": "string"}}}},
      "Problem": {"description": "A problem document", "content": {"application/problem+json": {"schema": {
        "$ref": "#/components/schemas/Problem"}}}}
    },
    "schemas": {
      "Time": {"type": ["string", "null"], "pattern": "^[0-9]{2}:[0-9]{2}$"},
      "Table": {"type": "object", "required": ["place", "settings", "names", "days"], "properties": {
        "place": {"type": "object", "required": ["name", "latitude", "longitude"]},
        "settings": {"type": "object"},
        "names": {"type": "object", "description": "each time's key to its name in the language",
                  "required": ["fajr", "sunrise", "zawal", "asr1", "asr2", "maghrib", "isha", "fajr_1_7", "isha_1_7",
                               "imsak", "middle_of_night", "last_third"],
                  "additionalProperties": {"type": "string"}},
        "days": {"type": "array", "items": {"type": "object",
          "required": ["date", "fajr", "sunrise", "asr", "maghrib", "isha", "hijri_day", "hijri_month", "hijri_year"],
          "properties": {"date": {"type": "string", "format": "date"},
            "fajr": {"$ref": "#/components/schemas/Time"}, "sunrise": {"$ref": "#/components/schemas/Time"},
            "zawal": {"$ref": "#/components/schemas/Time"}, "asr": {"$ref": "#/components/schemas/Time"},
            "maghrib": {"$ref": "#/components/schemas/Time"}, "isha": {"$ref": "#/components/schemas/Time"},
            "hijri_day": {"type": "integer", "minimum": 1, "maximum": 30},
            "hijri_month": {"type": "integer", "minimum": 1, "maximum": 12},
            "hijri_month_name": {"type": ["string", "null"], "description": "in the language"},
            "hijri_year": {"type": "integer"}}}}}},
      "Problem": {"type": "object", "required": ["type", "title", "status", "detail"], "properties": {
        "type": {"type": "string"}, "title": {"type": "string"}, "status": {"type": "integer"},
        "detail": {"type": "string"}, "parameter": {"type": "string"},
        "closest": {"type": "array", "items": {"type": "string"}}}}
    }
  }
}
)"});
}

}  // namespace

std::string_view OpenApiDocument() {
  static const std::string document = Document();
  return document;
}

}  // namespace mwq::serve
