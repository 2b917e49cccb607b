#include "serve/display_page.h"

#include <nlohmann/json.hpp>

namespace mwq::serve {

namespace {

// The page's words in the language, with the calendar's names and how the
// language writes a date and its digits, for the script to take.
std::string PageWords(const Language& language) {
  nlohmann::ordered_json words;
  words["lang"] = std::string(language.code());
  const auto text = [&language](const char* message) { return std::string(language.Text(message)); };
  words["names"] = {{"fajr", text("Fajr")},           {"sunrise", text("Sunrise")},
                    {"dhuhr", text(Marked("Dhuhr"))}, {"asr", text("Asr")},
                    {"maghrib", text("Maghrib")},     {"isha", text("Isha")},
                    {"jumuah", text("Jumu'ah")}};
  words["iqamah"] = text(Marked("Iqamah %s"));
  words["in"] = text(Marked("%1$s in %2$s"));
  words["unavailable"] = text(Marked("The times cannot be had now: %s"));
  const CalendarNames& names = language.Names();
  words["weekdays"] = nlohmann::ordered_json::array();
  for (const std::string_view day : names.weekdays) words["weekdays"].push_back(std::string(day));
  words["months"] = nlohmann::ordered_json::array();
  for (const std::string_view month : names.months) words["months"].push_back(std::string(month));
  words["date"] = std::string(names.datePattern);
  // The code of the script's zero, or 0 for 0-9.
  words["zero"] = language.DigitZero();
  std::string json = words.dump();
  // Inside a script element no "</" may close it early.
  for (std::size_t at = json.find("</"); at != std::string::npos; at = json.find("</", at))
    json.replace(at, 2, "<\\/");
  return json;
}

}  // namespace

std::string DisplayPage(const Language& language) {
  const std::string dir = language.RightToLeft() ? "rtl" : "ltr";
  std::string page = R"html(<!doctype html>
<html lang="@LANG@" dir="@DIR@">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>@TITLE@</title>
<style>
  html, body { margin: 0; height: 100%; overflow: hidden; background: #0b2230; color: #f4f1e8;
    font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
  body { display: flex; flex-direction: column; }
  header { text-align: center; padding: 2vh 2vw 0; }
  #place { font-size: 4.5vmin; opacity: .85; }
  #clock { font-size: 16vmin; font-weight: bold; letter-spacing: .03em; line-height: 1.05; }
  #dates { font-size: 4vmin; opacity: .9; }
  #countdown { font-size: 7vmin; margin: 1vh 0; color: #ffd27a; }
  main { flex: 1; display: grid; gap: 1.2vmin; padding: 1vmin 3vw 3vh;
    grid-template-columns: repeat(6, 1fr); align-content: center; }
  .prayer { background: #14394d; border-radius: 1.5vmin; text-align: center; padding: 2vmin 0.5vmin; }
  .prayer .name { font-size: 4.2vmin; }
  .prayer .time { font-size: 7.5vmin; font-weight: bold; }
  .prayer .iqamah { font-size: 4.2vmin; color: #bfe3c0; min-height: 1.2em; }
  .prayer.current { background: #f4f1e8; color: #0b2230; }
  .prayer.current .iqamah { color: #1d6b2a; }
  .prayer.next { outline: .5vmin solid #ffd27a; }
  #status { text-align: center; font-size: 2.6vmin; opacity: .7; min-height: 1.4em; }
  @media (orientation: portrait) {
    main { grid-template-columns: 1fr; }
    .prayer { display: grid; grid-template-columns: 1fr 1fr 1fr; align-items: center; padding: 1.2vmin 3vmin; }
    .prayer .name { text-align: start; font-size: 6vmin; }
    .prayer .time { font-size: 8vmin; }
    .prayer .iqamah { font-size: 5vmin; }
    /* HH:MM:SS within the width of a tablet */
    #clock { font-size: 16vmin; letter-spacing: 0; }
  }
</style>
</head>
<body>
<header>
  <div id="place"></div>
  <div id="clock">--:--</div>
  <div id="dates"></div>
  <div id="countdown"></div>
</header>
<main id="prayers"></main>
<div id="status">@LOADING@</div>
<script id="words" type="application/json">@WORDS@</script>
<script src="/display.js"></script>
</body>
</html>
)html";
  const std::pair<std::string, std::string> fills[] = {
      {"@LANG@", std::string(language.code())},
      {"@DIR@", dir},
      {"@TITLE@", std::string(language.Text("Prayer times"))},
      {"@LOADING@", std::string(language.Text("Loading..."))},
      {"@WORDS@", PageWords(language)}};
  for (const auto& [mark, value] : fills) page.replace(page.find(mark), mark.size(), value);
  return page;
}

std::string_view DisplayScript() {
  return R"js("use strict";
// The display keeps today's and tomorrow's times, so it rolls over at
// midnight and at each prayer without the server, and asks again when it can.
const params = new URLSearchParams(location.search);
// The page's words in its language, which the server put in it.
const WORDS = JSON.parse(document.getElementById("words").textContent);
const PRAYERS = ["fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"].map(k => [k, WORDS.names[k]]);
// Digits in the language's script, and its messages with their %s filled.
function digits(text) {
  return WORDS.zero ? String(text).replace(/[0-9]/g, d => String.fromCharCode(WORDS.zero + Number(d))) : String(text);
}
function fill(message, ...args) {
  let next = 0;
  return message.replace(/%(?:(\d)\$)?s/g, (m, n) => args[n ? Number(n) - 1 : next++]);
}
// A date as the language writes it in full (CLDR's pattern).
function longDate(d) {
  return digits(WORDS.date.replace(/'([^']*)'|E+|M+|d+|y+/g, (m, quoted) => {
    if (quoted !== undefined) return quoted;
    if (m[0] === "E") return WORDS.weekdays[d.getUTCDay()];
    if (m[0] === "M") return m.length >= 4 ? WORDS.months[d.getUTCMonth()] : String(d.getUTCMonth() + 1);
    if (m[0] === "d") return m.length === 2 ? pad(d.getUTCDate()) : String(d.getUTCDate());
    return String(d.getUTCFullYear());
  }));
}
const KEYS = {fajr: "fajr_at", sunrise: "sunrise_at", dhuhr: "zawal_at", maghrib: "maghrib_at", isha: "isha_at"};
// The answer's Asr is its school's: two shadows for the Hanafi, else one.
function instantOf(answer, key) {
  const d = answer.days[0];
  if (key !== "asr") return d[KEYS[key]];
  return answer.settings.asr === "hanafi" ? d.asr2_at : d.asr1_at;
}
// now= fixes the page's clock at that instant, then lets it run.
const startReal = Date.now();
const startShown = params.has("now") ? Date.parse(params.get("now")) : startReal;
function now() { return new Date(startShown + (Date.now() - startReal)); }

const days = new Map();  // "YYYY-MM-DD" of the place -> the day's JSON
let offsetMinutes = null;

function apiQuery(date) {
  const q = new URLSearchParams();
  for (const k of ["town", "lat", "lon", "tz", "method", "asr", "high_latitude", "adjust", "hijri", "hijri_adjust"])
    if (params.has(k)) q.set(k, params.get(k));
  q.set("lang", WORDS.lang);
  q.set("date", date);
  return "/v1/day?" + q.toString();
}

function pad(n) { return String(n).padStart(2, "0"); }
// The place's wall clock: the instant moved by the day's UTC offset.
function placeClock(instant, offset) { return new Date(instant.getTime() + offset * 60000); }
function isoDay(d) { return d.getUTCFullYear() + "-" + pad(d.getUTCMonth() + 1) + "-" + pad(d.getUTCDate()); }
function offsetOf(at) {
  const m = /([+-])(\d\d):(\d\d)$/.exec(at) || /Z$/.exec(at);
  if (!m || m[0] === "Z") return 0;
  return (m[1] === "-" ? -1 : 1) * (Number(m[2]) * 60 + Number(m[3]));
}

async function fetchDay(date) {
  const r = await fetch(apiQuery(date));
  if (!r.ok) throw new Error((await r.json()).detail || r.statusText);
  const json = await r.json();
  days.set(date, json);
  return json;
}

// iqamah=fajr+20,dhuhr+10,asr=13:30: minutes after the time, or a fixed time.
function iqamahOf(key, day) {
  if (!params.has("iqamah")) return "";
  for (const item of params.get("iqamah").split(",")) {
    const m = /^(\w+)(?:\+(\d{1,3})|[=@ ]?(\d\d?:\d\d))$/.exec(item.trim());
    if (!m) continue;
    const name = m[1] === "zuhr" ? "dhuhr" : m[1];
    if (name !== key) continue;
    if (m[3]) return m[3].padStart(5, "0");
    const at = instantOf(day, key);
    if (!at) return "";
    const t = new Date(Date.parse(at) + Number(m[2]) * 60000);
    const c = placeClock(t, offsetOf(at));
    return pad(c.getUTCHours()) + ":" + pad(c.getUTCMinutes());
  }
  return "";
}

function events(day) {
  const out = [];
  for (const [key] of PRAYERS) {
    const at = instantOf(day, key);
    if (at) out.push({key, at: Date.parse(at), text: day.days[0][key === "dhuhr" ? "zawal" : key]});
  }
  return out;
}

function render() {
  const t = now();
  const offset = offsetMinutes === null ? 0 : offsetMinutes;
  const local = placeClock(t, offset);
  const today = isoDay(local);
  const tomorrow = isoDay(new Date(local.getTime() + 86400000));
  document.getElementById("clock").textContent =
      digits(pad(local.getUTCHours()) + ":" + pad(local.getUTCMinutes()) + ":" + pad(local.getUTCSeconds()));
  const day = days.get(today);
  if (!day) return;
  offsetMinutes = offsetOf(day.days[0].dhuhr_at || day.days[0].zawal_at || day.days[0].fajr_at || "Z");
  const d0 = day.days[0];
  const friday = new Date(today + "T12:00:00Z").getUTCDay() === 5;
  document.getElementById("place").textContent = day.place.name;
  const civil = longDate(new Date(today + "T12:00:00Z"));
  document.getElementById("dates").textContent = civil +
      (d0.hijri_day ? "  \u00b7  " + digits(d0.hijri_day + " ") + d0.hijri_month_name + digits(" " + d0.hijri_year) : "");
  const list = events(day);
  const next = list.find(e => e.at > t.getTime()) ||
      (days.get(tomorrow) ? events(days.get(tomorrow))[0] : undefined);
  let current = null;
  for (const e of list) if (e.at <= t.getTime()) current = e.key;
  const box = document.getElementById("prayers");
  box.textContent = "";
  for (const [key, name] of PRAYERS) {
    const e = list.find(x => x.key === key);
    const div = document.createElement("div");
    div.className = "prayer" + (key === current ? " current" : "") +
        (next && key === next.key && list.includes(next) ? " next" : "");
    div.dataset.prayer = key;
    const label = key === "dhuhr" && friday ? WORDS.names.jumuah : name;
    div.innerHTML = '<div class="name"></div><div class="time"></div><div class="iqamah"></div>';
    div.querySelector(".name").textContent = label;
    div.querySelector(".time").textContent = e ? digits(e.text) : "--:--";
    const iq = iqamahOf(key, day);
    div.querySelector(".iqamah").textContent = iq ? fill(WORDS.iqamah, digits(iq)) : "";
    box.appendChild(div);
  }
  const cd = document.getElementById("countdown");
  if (next) {
    const left = Math.max(0, Math.floor((next.at - t.getTime()) / 1000));
    // Today's Zuhr on a Friday is Jumu'ah here too.
    const nextName = next.key === "dhuhr" && friday && list.includes(next) ? WORDS.names.jumuah
        : (PRAYERS.find(p => p[0] === next.key) || [0, next.key])[1];
    cd.textContent = fill(WORDS.in, nextName,
        digits(Math.floor(left / 3600) + ":" + pad(Math.floor(left / 60) % 60) + ":" + pad(left % 60)));
  } else {
    cd.textContent = "";
  }
}

async function refresh() {
  const local = placeClock(now(), offsetMinutes === null ? 0 : offsetMinutes);
  const today = isoDay(local);
  const tomorrow = isoDay(new Date(local.getTime() + 86400000));
  try {
    if (!days.has(today)) await fetchDay(today);
    const first = days.get(today);
    const offset = offsetOf(first.days[0].zawal_at || first.days[0].fajr_at || "Z");
    if (offsetMinutes !== offset) { offsetMinutes = offset; return refresh(); }
    if (!days.has(tomorrow)) await fetchDay(tomorrow);
    for (const k of days.keys()) if (k < today) days.delete(k);
    document.getElementById("status").textContent = "";
  } catch (e) {
    document.getElementById("status").textContent =
        days.has(today) ? "" : fill(WORDS.unavailable, e.message);
  }
  render();
}

refresh();
setInterval(render, 250);
setInterval(refresh, 60000);
)js";
}

}  // namespace mwq::serve
