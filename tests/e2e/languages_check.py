"""The command line in every language: next, a month as text, as JSON, as CSV
and as a calendar file (read back with python3-icalendar), --help and two
error messages; the language chosen by LANG, LANGUAGE's list, --lang and the
settings file; the machine fields equal in every language; damaged catalogs;
an Arabic line as a terminal with the Unicode bidirectional algorithm shows it
(libfribidi). Usage: languages_check.py BINARY SOURCE_DIR WORK_DIR."""
import csv
import ctypes
import ctypes.util
import io
import json
import os
import re
import subprocess
import sys

import icalendar

BINARY, SOURCE, WORK = sys.argv[1:4]
DATA = os.path.join(SOURCE, "data")
LANGUAGES = ["ar", "ur", "fa", "tr", "ms", "id", "bn", "fr", "ru", "en"]
# The words of po/TERMS.md that each language's mosques use: Zuhr, Asr, Maghrib.
TERMS = {
    "ar": ("الظهر", "العصر", "المغرب"), "ur": ("ظہر", "عصر", "مغرب"), "fa": ("ظهر", "عصر", "مغرب"),
    "tr": ("Öğle", "İkindi", "Akşam"), "ms": ("Zohor", "Asar", "Maghrib"), "id": ("Zuhur", "Ashar", "Magrib"),
    "bn": ("যোহর", "আসর", "মাগরিব"), "fr": ("Dohr", "Asr", "Maghreb"), "ru": ("Зухр", "Аср", "Магриб"),
    "en": ("Zuhr", "Asr", "Maghrib"),
}
# February 2026 in each language, as CLDR names it alone.
FEBRUARY = {"ar": "فبراير", "ur": "فروری", "fa": "فوریه", "tr": "Şubat", "ms": "Februari", "id": "Februari",
            "bn": "ফেব্রুয়ারী", "fr": "février", "ru": "февраль"}
DIGITS = {"ar": "٠١٢٣٤٥٦٧٨٩", "ur": "۰۱۲۳۴۵۶۷۸۹", "fa": "۰۱۲۳۴۵۶۷۸۹"}
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(args, env=None, config=None):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "MAWQITAR_LOCALEDIR")}
    environment["XDG_CONFIG_HOME"] = os.path.join(WORK, "config-" + (config or "none"))
    environment.update(env or {})
    p = subprocess.run([BINARY] + args, cwd=WORK, env=environment, capture_output=True, timeout=60)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def po_translations(lang):
    """msgid -> msgstr of po/LANG.po, for the messages the catalog carries."""
    text = open(os.path.join(SOURCE, "po", lang + ".po"), encoding="utf-8").read()
    pairs = {}
    for m in re.finditer(r'^msgid ((?:".*"\n)+)msgstr ((?:".*"\n?)+)', text, re.M):
        unquote = lambda s: "".join(json.loads(q) for q in re.findall(r'"(?:[^"\\]|\\.)*"', s))
        pairs[unquote(m.group(1))] = unquote(m.group(2))
    return pairs


def translated(lang, msgid):
    return msgid if lang == "en" else po_translations(lang)[msgid]


def without_names(document):
    """The JSON table with the fields that carry names left out."""
    document = json.loads(document)
    document.pop("names")
    for day in document["days"]:
        day.pop("hijri_month_name")
    return document


def calendar_events(text):
    calendar = icalendar.Calendar.from_ical(text)
    return [(str(e["UID"]), e["DTSTART"].dt, str(e["SUMMARY"])) for e in calendar.walk("VEVENT")]


base = {}
for lang in LANGUAGES:
    zuhr, asr, maghrib = TERMS[lang]
    lang_args = ["--lang", lang]
    # next: the text and waybar's object; at 14:15 in Makkah the next is Asr.
    status, out, err = run(["next", "Makkah", "--now", "2026-02-18T14:15", "--folder", DATA] + lang_args)
    check(status == 0 and out.startswith(asr + " "), "%s: next says %r (%s)" % (lang, out, err))
    if lang in DIGITS:
        check(any(d in out for d in DIGITS[lang]) and not re.search("[0-9]", out), "%s: next's digits %r" % (lang, out))
    status, out, _ = run(["next", "Makkah", "--now", "2026-02-18T14:15", "--format", "json", "--folder", DATA]
                         + lang_args)
    waybar = json.loads(out)
    check(waybar["name"] == asr and asr in waybar["tooltip"] and waybar["text"].startswith(asr),
          "%s: next's JSON %r" % (lang, waybar))
    machine = {k: waybar[k] for k in ("class", "prayer", "time", "instant", "minutes_left", "tomorrow", "place")}
    # A month as text: the prayers' names over the days, the month's name.
    status, out, err = run(["month", "Istanbul", "--month", "2026-02", "--folder", DATA] + lang_args)
    if lang == "en":
        check(status == 0 and "FEBRUARY 2026" in out and "Zawal" in out, "en: the month's copy: %s" % out[:300])
    else:
        heading = next((line for line in out.splitlines() if zuhr in line), "")
        check(status == 0 and asr in heading and maghrib in heading, "%s: the month's heading: %r" % (lang, out[:400]))
        check(FEBRUARY[lang] in out.splitlines()[0], "%s: the month's name: %r" % (lang, out.splitlines()[:1]))
        rows = [line for line in out.splitlines() if re.search(r"[0-9٠-٩۰-۹]{2}:[0-9٠-٩۰-۹]{2}", line)]
        check(len(rows) == 28, "%s: %d rows for February" % (lang, len(rows)))
    # JSON and CSV: the names in their own fields, every other field alike.
    status, out, err = run(["month", "Istanbul", "--month", "2026-02", "--format", "json", "--folder", DATA]
                           + lang_args)
    document = json.loads(out)
    check(document["names"]["zawal"] == zuhr and document["names"]["asr1"] == asr, "%s: JSON names %r" %
          (lang, document["names"]))
    status, csv_text, _ = run(["month", "Istanbul", "--month", "2026-02", "--format", "csv", "--folder", DATA]
                              + lang_args)
    rows = list(csv.reader(io.StringIO(csv_text)))
    month_names = [row[rows[0].index("hijri_month_name")] for row in rows[1:]]
    check(month_names[0] == document["days"][0]["hijri_month_name"], "%s: CSV's Hijri month %r" % (lang, month_names[:1]))
    for row in rows[1:]:
        row[rows[0].index("hijri_month_name")] = ""
    # The calendar file: SUMMARY in the language, the UIDs and times as in English.
    ics = os.path.join(WORK, "month-%s.ics" % lang)
    status, _, err = run(["month", "Istanbul", "--month", "2026-02", "--format", "ics", "--alarm", "10",
                          "--output", ics, "--folder", DATA] + lang_args)
    check(status == 0, "%s: the calendar file: %s" % (lang, err))
    events = calendar_events(open(ics, "rb").read())
    summaries = {e[2] for e in events}
    check({zuhr, asr, maghrib} <= summaries, "%s: the calendar's summaries %r" % (lang, sorted(summaries)))
    text = open(ics, encoding="utf-8").read().replace("\r\n ", "")
    check(translated(lang, "%1$s in %2$s minutes").replace("%1$s", asr).replace("%2$s", "10" if lang not in DIGITS
          else "".join(DIGITS[lang][int(d)] for d in "10")) in text, "%s: the reminder's text" % lang)
    base[lang] = (machine, without_names(out), rows, [(e[0], e[1]) for e in events])
    # --help and two error messages, in the language.
    status, out, _ = run(["day", "--help"] + lang_args)
    check(status == 0 and translated(lang, "The day report's copy of the prayer times of one day") in out
          and translated(lang, "Print this help message and exit") in out, "%s: --help: %s" % (lang, out[:300]))
    if lang != "en":
        check("The day report's copy" not in out, "%s: --help still in English" % lang)
    status, _, err = run(["frobnicate"] + lang_args)
    unknown = translated(lang, 'unknown subcommand "%s": day, month, year, next, qibla, towns, graph, map, methods or serve')
    check(status == 2 and unknown.replace("%s", "frobnicate") in err, "%s: an unknown subcommand: %r" % (lang, err))
    status, _, err = run(["day", "Makkah", "--folder", os.path.join(WORK, "nowhere")] + lang_args)
    folder = translated(lang, "%1$s: %2$s is not a folder")
    check(status == 2 and folder.split("%2$s")[1].strip() in err and "--folder" in err,
          "%s: a folder that is not one: %r" % (lang, err))
    # CLI11's own refusals: a word it did not expect, a value none of an option's.
    status, _, err = run(["day", "Makkah", "Medina"] + lang_args)
    extra = translated(lang, "The following argument was not expected: %s").replace("%s", "Medina")
    check(status == 2 and "mawqitar: " + extra in err, "%s: an argument not expected: %r" % (lang, err))
    status, _, err = run(["day", "--format", "pdf"] + lang_args)
    if lang == "en":
        check(status == 2 and "--format: pdf not in {text,csv,json,ics}" in err, "en: a format: %r" % err)
    else:
        member = translated(lang, "%1$s: %2$s is none of %3$s")
        member = member.replace("%1$s", "--format").replace("%2$s", "pdf").replace("%3$s", "text,csv,json,ics")
        check(status == 2 and member in err, "%s: a value none of the option's: %r" % (lang, err))

# A day as a calendar file, on a Friday: Zuhr is Jumu'ah by name, its UID Zuhr's.
status, out, err = run(["day", "Kuala Lumpur", "--date", "2027-01-01", "--format", "ics", "--lang", "ms",
                        "--folder", DATA])
check(status == 0, "day --format ics: %s" % err)
events = calendar_events(out.encode())
check([e[2] for e in events] == ["Subuh", "Syuruk", "Jumaat", "Asar", "Maghrib", "Isyak"],
      "the Malay day's events: %r" % [e[2] for e in events])
check("zuhr" in events[2][0], "Jumaat's UID: %s" % events[2][0])

# Errors from below the command line, in the language: a town nowhere, a bad date.
for lang in LANGUAGES:
    status, _, err = run(["day", "Xqzwvutsrq", "--folder", DATA, "--lang", lang])
    nowhere = translated(lang, '"%1$s" is not in the atlas %2$s nor in the world gazetteer; give the place with '
                               '--lat and --lon (mawqitar towns --search lists the towns whose name begins so)')
    atlas = os.path.join(DATA, "DATA.MWQ")
    check(status == 2 and nowhere.replace("%1$s", "Xqzwvutsrq").replace("%2$s", atlas) in err,
          "%s: a town nowhere: %r" % (lang, err))
    status, _, err = run(["day", "London", "--date", "2026-13-01", "--folder", DATA, "--lang", lang])
    month = translated(lang, '%1$s: "%2$s" has no month %3$s')
    check(status == 2 and month.replace("%1$s", "--date").replace("%2$s", "2026-13-01").replace("%3$s", "13") in err,
          "%s: a month 13: %r" % (lang, err))

# Machine fields never change with the language.
for lang in LANGUAGES:
    for i, what in enumerate(["next's fields", "the JSON table", "the CSV rows", "the calendar's UIDs and times"]):
        check(base[lang][i] == base["en"][i], "%s: %s differ from English's" % (lang, what))

# The language's choice: LANG, LANGUAGE's list (its unknown entries passed
# over), LC_ALL over LANG, C over LANGUAGE, --lang and the settings file over
# the environment, an unknown one English with no error.
NOW = ["next", "Makkah", "--now", "2026-02-18T14:15", "--folder", DATA]
os.makedirs(os.path.join(WORK, "config-fr", "mawqitar"), exist_ok=True)
with open(os.path.join(WORK, "config-fr", "mawqitar", "config"), "w") as f:
    f.write("language = fr\n")
choices = [
    ({"LANG": "ar_SA.UTF-8"}, [], None, "ar"),
    ({"LANGUAGE": "xx:tr:ms", "LANG": "en_US.UTF-8"}, [], None, "tr"),
    ({"LC_ALL": "ms_MY.UTF-8", "LANG": "ar_SA.UTF-8"}, [], None, "ms"),
    ({"LC_MESSAGES": "id_ID.UTF-8", "LANG": "ar_SA.UTF-8"}, [], None, "id"),
    ({"LANGUAGE": "ru", "LC_ALL": "C"}, [], None, "en"),
    ({"LANG": "ar_SA.UTF-8"}, ["--lang", "bn"], None, "bn"),
    ({"LANG": "ar_SA.UTF-8"}, [], "fr", "fr"),
    ({"LANG": "ar_SA.UTF-8"}, ["--lang", "ur"], "fr", "ur"),
    ({"LANG": "xx_YY.UTF-8"}, [], None, "en"),
    ({"LANGUAGE": "de:ja", "LANG": "de_DE.UTF-8"}, [], None, "en"),
]
for env, args, config, lang in choices:
    status, out, err = run(NOW + ["-q"] + args, env, config)
    check(status == 0 and out.startswith(TERMS[lang][1] + " ") and err == "",
          "%s %s (settings %s): %r %r, not %s" % (env, args, config, out, err, lang))
status, out, err = run(NOW + ["--lang", "xx"])
check(status == 0 and out.startswith("Asr ") and 'there is no language "xx"' in err, "--lang xx: %r %r" % (out, err))
status, out, err = run(NOW + ["--lang", "ar", "--ascii-digits"])
check(status == 0 and out.startswith("العصر") and re.search("15:5[0-9]", out), "--ascii-digits: %r" % out)

# Damaged catalogs: English and a notice, never a crash.
locales = os.path.join(WORK, "locale")
good = open(os.path.join(os.path.dirname(BINARY), "locale", "tr", "LC_MESSAGES", "mawqitar.mo"), "rb").read()
for name, data in [("truncated", good[:len(good) // 2]), ("garbage", bytes((i * 7919) % 251 for i in range(5000))),
                   ("empty", b"")]:
    os.makedirs(os.path.join(locales, "tr", "LC_MESSAGES"), exist_ok=True)
    with open(os.path.join(locales, "tr", "LC_MESSAGES", "mawqitar.mo"), "wb") as f:
        f.write(data)
    for env in [{"MAWQITAR_LOCALEDIR": locales, "LANG": "tr_TR.UTF-8"}, {"MAWQITAR_LOCALEDIR": locales}]:
        args = NOW if "LANG" in env else NOW + ["--lang", "tr"]
        status, out, err = run(args, env)
        check(status == 0 and out.startswith("Asr ") and "is damaged" in err, "a %s catalog: %r %r" % (name, out, err))

# As a terminal with the bidirectional algorithm shows the Arabic line: the
# name at the right, then the time with its digits in order, then the time left.
fribidi = ctypes.CDLL(ctypes.util.find_library("fribidi") or "libfribidi.so.0")


def visual(line):
    """The line's letters in display order, left to right, on a paragraph of its
    own direction (the letters themselves, before any shaping)."""
    text = (ctypes.c_uint32 * len(line))(*[ord(c) for c in line])
    shaped = (ctypes.c_uint32 * len(line))()
    order = (ctypes.c_int32 * len(line))()
    base_dir = ctypes.c_uint32(0x40)  # FRIBIDI_PAR_ON: from the first strong letter
    fribidi.fribidi_log2vis(text, len(line), ctypes.byref(base_dir), shaped, None, order, None)
    return "".join(line[i] for i in order if line[i] not in "\u2066\u2067\u2068\u2069"), base_dir.value


status, out, _ = run(NOW + ["--lang", "ar"])
shown, direction = visual(out.rstrip("\n"))
check(direction & 1 == 1, "the Arabic line is not right to left")
check(shown.endswith("العصر"[::-1]), "the name is not at the right: %r" % shown)
time_text = re.search("[٠-٩]{2}:[٠-٩]{2}", out).group(0)
check(time_text in shown and shown.index(time_text) > shown.index("بعد"[::-1]), "the time is not read in order: %r" % shown)
status, out, _ = run(["month", "Makkah", "--month", "2026-02", "--lang", "ar", "--folder", DATA])
lines = out.splitlines()
heading = next(line for line in lines if "الفجر" in line)
row = next(line for line in lines if line.lstrip().startswith("١٨"))
cells = visual(row)[0].split()
# Right to left: the day's number rightmost, then Fajr's time left of it and
# so on to Isha's; each time's digits in their own order.
times = re.findall("[٠-٩]{2}:[٠-٩]{2}", row)
check(cells[-1] == "١٨" and len(times) == 6, "the month's row as shown: %r" % cells)
check([c for c in cells if re.fullmatch("[٠-٩]{2}:[٠-٩]{2}", c)] == times[::-1], "the row's times as shown: %r" % cells)
check(visual(heading)[0].endswith("اليوم"[::-1]), "the heading's first column is not at the right: %r" % visual(heading)[0])

if failures:
    print("FAIL: languages:\n  " + "\n  ".join(failures), file=sys.stderr)
    sys.exit(1)
print("languages: ok")
