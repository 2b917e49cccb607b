#include "serve/openapi.h"

namespace mwq::serve {

std::string_view OpenApiDocument() {
  return R"json({
  "openapi": "3.1.0",
  "info": {"title": "Mawqitar", "version": "1",
           "description": "Prayer times, the Qibla and Hijri dates: the command line's values over HTTP."},
  "paths": {
    "/v1/day": {"get": {"summary": "One day's times", "parameters": [
      {"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"$ref": "#/components/parameters/tz"},
      {"name": "date", "in": "query", "schema": {"type": "string"},
       "description": "YYYY-MM-DD, today, tomorrow, yesterday, +N or -N (default today at the place)"},
      {"$ref": "#/components/parameters/method"}, {"$ref": "#/components/parameters/asr"},
      {"$ref": "#/components/parameters/high_latitude"}, {"$ref": "#/components/parameters/adjust"},
      {"$ref": "#/components/parameters/hijri"}, {"$ref": "#/components/parameters/hijri_adjust"},
      {"$ref": "#/components/parameters/format"}],
      "responses": {"200": {"$ref": "#/components/responses/Table"}, "304": {"description": "Not modified"},
                    "400": {"$ref": "#/components/responses/Problem"}, "404": {"$ref": "#/components/responses/Problem"}}}},
    "/v1/month": {"get": {"summary": "A month's times", "parameters": [
      {"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"$ref": "#/components/parameters/tz"},
      {"name": "month", "in": "query", "schema": {"type": "string", "pattern": "^[0-9]{4}-[0-9]{2}$"}},
      {"$ref": "#/components/parameters/method"}, {"$ref": "#/components/parameters/asr"},
      {"$ref": "#/components/parameters/high_latitude"}, {"$ref": "#/components/parameters/adjust"},
      {"$ref": "#/components/parameters/hijri"}, {"$ref": "#/components/parameters/hijri_adjust"},
      {"$ref": "#/components/parameters/format"}],
      "responses": {"200": {"$ref": "#/components/responses/Table"}, "304": {"description": "Not modified"},
                    "400": {"$ref": "#/components/responses/Problem"}, "404": {"$ref": "#/components/responses/Problem"}}}},
    "/v1/year": {"get": {"summary": "A year's times", "parameters": [
      {"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"$ref": "#/components/parameters/tz"},
      {"name": "year", "in": "query", "schema": {"type": "string", "pattern": "^[0-9]{4}$"}},
      {"$ref": "#/components/parameters/method"}, {"$ref": "#/components/parameters/asr"},
      {"$ref": "#/components/parameters/high_latitude"}, {"$ref": "#/components/parameters/adjust"},
      {"$ref": "#/components/parameters/hijri"}, {"$ref": "#/components/parameters/hijri_adjust"},
      {"$ref": "#/components/parameters/format"}],
      "responses": {"200": {"$ref": "#/components/responses/Table"}, "304": {"description": "Not modified"},
                    "400": {"$ref": "#/components/responses/Problem"}, "404": {"$ref": "#/components/responses/Problem"}}}},
    "/v1/next": {"get": {"summary": "The next prayer", "parameters": [
      {"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"$ref": "#/components/parameters/tz"},
      {"$ref": "#/components/parameters/method"},
      {"name": "now", "in": "query", "schema": {"type": "string"}, "description": "ISO 8601 instant"}],
      "responses": {"200": {"description": "The next prayer", "content": {"application/json": {"schema": {
        "type": "object", "required": ["text", "class", "prayer", "time", "instant", "minutes_left", "tomorrow", "place"],
        "properties": {"text": {"type": "string"}, "class": {"type": "string"}, "prayer": {"type": "string"},
          "time": {"type": "string"}, "instant": {"type": "string"}, "minutes_left": {"type": "integer"},
          "tomorrow": {"type": "boolean"}, "place": {"type": "string"}}}}}},
        "400": {"$ref": "#/components/responses/Problem"}, "404": {"$ref": "#/components/responses/Problem"}}}},
    "/v1/qibla": {"get": {"summary": "The Qibla, the distance to Makkah and the declination", "parameters": [
      {"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"name": "date", "in": "query", "schema": {"type": "string"}}],
      "responses": {"200": {"description": "The Qibla", "content": {"application/json": {"schema": {"type": "object"}}}},
                    "400": {"$ref": "#/components/responses/Problem"}, "404": {"$ref": "#/components/responses/Problem"}}}},
    "/v1/towns": {"get": {"summary": "The atlas, or the towns whose name begins so",
      "parameters": [{"name": "search", "in": "query", "schema": {"type": "string"}}],
      "responses": {"200": {"description": "Towns", "content": {"application/json": {"schema": {"type": "array", "items": {"type": "object"}}}}}}}},
    "/v1/methods": {"get": {"summary": "The calculation methods",
      "responses": {"200": {"description": "Methods", "content": {"application/json": {"schema": {"type": "array",
        "items": {"type": "object", "required": ["name", "authority", "source"]}}}}}}}},
    "/v1/hijri": {"get": {"summary": "A civil date's Hijri date, or a Hijri date's civil one", "parameters": [
      {"name": "date", "in": "query", "schema": {"type": "string"}},
      {"name": "hijri", "in": "query", "schema": {"type": "string", "pattern": "^[0-9]{4}-[0-9]{2}-[0-9]{2}$"}},
      {"name": "calendar", "in": "query", "schema": {"enum": ["umm-al-qura", "civil"]}},
      {"$ref": "#/components/parameters/hijri_adjust"}],
      "responses": {"200": {"description": "Both dates", "content": {"application/json": {"schema": {"type": "object",
        "required": ["date", "calendar", "hijri_adjust", "hijri_day", "hijri_month", "hijri_month_name", "hijri_year"],
        "properties": {"date": {"type": "string"}, "calendar": {"type": "string"}, "hijri_adjust": {"type": "integer"},
          "hijri_day": {"type": "integer"}, "hijri_month": {"type": "integer"}, "hijri_month_name": {"type": "string"},
          "hijri_year": {"type": "integer"}, "hijri_text": {"type": "string"}}}}}},
        "400": {"$ref": "#/components/responses/Problem"}}}},
    "/v1/calendar.ics": {"get": {"summary": "A year of events from today, to subscribe to", "parameters": [
      {"$ref": "#/components/parameters/town"}, {"$ref": "#/components/parameters/lat"},
      {"$ref": "#/components/parameters/lon"}, {"$ref": "#/components/parameters/method"},
      {"name": "alarm", "in": "query", "schema": {"type": "integer", "minimum": 0, "maximum": 1440}}],
      "responses": {"200": {"description": "iCalendar", "content": {"text/calendar": {"schema": {"type": "string"}}}},
                    "400": {"$ref": "#/components/responses/Problem"}, "404": {"$ref": "#/components/responses/Problem"}}}},
    "/v1/openapi.json": {"get": {"summary": "This document",
      "responses": {"200": {"description": "OpenAPI", "content": {"application/json": {"schema": {"type": "object"}}}}}}},
    "/healthz": {"get": {"summary": "Readiness",
      "responses": {"200": {"description": "Ready", "content": {"application/json": {"schema": {"type": "object"}}}}}}},
    "/metrics": {"get": {"summary": "Prometheus metrics",
      "responses": {"200": {"description": "Text format", "content": {"text/plain": {"schema": {"type": "string"}}}}}}},
    "/display": {"get": {"summary": "The mosque display page",
      "responses": {"200": {"description": "HTML", "content": {"text/html": {"schema": {"type": "string"}}}}}}}
  },
  "components": {
    "parameters": {
      "town": {"name": "town", "in": "query", "schema": {"type": "string"}, "description": "An atlas or gazetteer town, qualifiers after commas"},
      "lat": {"name": "lat", "in": "query", "schema": {"type": "string"}, "description": "51.533 or 51:32N, within 90 degrees"},
      "lon": {"name": "lon", "in": "query", "schema": {"type": "string"}, "description": "-0.117 or 0:07W, within 180 degrees"},
      "tz": {"name": "tz", "in": "query", "schema": {"type": "string"}, "description": "IANA zone"},
      "method": {"name": "method", "in": "query", "schema": {"type": "string"}, "description": "See /v1/methods"},
      "asr": {"name": "asr", "in": "query", "schema": {"enum": ["standard", "hanafi"]}},
      "high_latitude": {"name": "high_latitude", "in": "query", "schema": {"type": "string"}},
      "adjust": {"name": "adjust", "in": "query", "schema": {"type": "string"}, "description": "fajr=+2,isha=-2"},
      "hijri": {"name": "hijri", "in": "query", "schema": {"enum": ["umm-al-qura", "civil"]}},
      "hijri_adjust": {"name": "hijri_adjust", "in": "query", "schema": {"type": "integer", "minimum": -2, "maximum": 2}},
      "format": {"name": "format", "in": "query", "schema": {"enum": ["json", "csv"]}}
    },
    "responses": {
      "Table": {"description": "The timetable", "content": {
        "application/json": {"schema": {"$ref": "#/components/schemas/Table"}},
        "text/csv": {"schema": {"type": "string"}}}},
      "Problem": {"description": "A problem document", "content": {"application/problem+json": {"schema": {
        "$ref": "#/components/schemas/Problem"}}}}
    },
    "schemas": {
      "Table": {"type": "object", "required": ["place", "settings", "days"], "properties": {
        "place": {"type": "object", "required": ["name", "latitude", "longitude"]},
        "settings": {"type": "object"},
        "days": {"type": "array", "items": {"type": "object", "required": ["date", "fajr", "maghrib", "isha"]}}}},
      "Problem": {"type": "object", "required": ["type", "title", "status", "detail"], "properties": {
        "type": {"type": "string"}, "title": {"type": "string"}, "status": {"type": "integer"},
        "detail": {"type": "string"}, "parameter": {"type": "string"},
        "closest": {"type": "array", "items": {"type": "string"}}}}
    }
  }
}
)json";
}

}  // namespace mwq::serve
