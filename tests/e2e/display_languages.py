"""The display page in other languages, in headless Debian chromium: Arabic
right to left (its first time at the right edge, Arabic-Indic digits),
Turkish chosen by the browser's Accept-Language, Malay's Jumaat on a Friday.
Usage: display_languages.py BASE_URL SERVER_PID SHOTS_DIR; exits non-zero with the reason."""
import json
import os
import sys
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display_browser import BASE, SHOTS, STATE, Browser, wait_state  # noqa: E402

LAYOUT = """return {dir: document.documentElement.dir, lang: document.documentElement.lang,
  boxes: [...document.querySelectorAll('.prayer')].map(p => { const r = p.getBoundingClientRect();
      return [p.dataset.prayer, r.left, r.right]; }), width: innerWidth}"""
ARABIC_INDIC = set("٠١٢٣٤٥٦٧٨٩")


def api(query):
    with urllib.request.urlopen(BASE + query, timeout=20) as r:
        return json.load(r)


def names(state):
    return [t[1] for t in state["times"]]


# How long a page may take to show its times when the machine is busy.
LOADED = 60


def shown(browser, width, height, path, language):
    """The page at that size once it shows its times."""
    browser.size(width, height)
    browser.open(path)
    return wait_state(browser, lambda s: s["times"][0][2] != "--:--",
                      "the %s page never showed its times" % language, LOADED)


def check_arabic(browser):
    # Friday 19 June 2026 in Makkah, 14:00 (+03:00): Jumu'ah's day.
    state = shown(browser, 1920, 1080, "/display?town=Makkah&lang=ar&now=2026-06-19T11:00:00Z", "Arabic")
    assert names(state) == ["الفجر", "الشروق", "الجمعة", "العصر", "المغرب", "العشاء"], names(state)
    for time_text in [t[2] for t in state["times"]]:
        assert set(time_text) <= ARABIC_INDIC | {":"}, time_text
    assert "الجمعة" in state["dates"] and "يونيو" in state["dates"], state["dates"]
    day = api("/v1/day?town=Makkah&date=2026-06-19&lang=ar")["days"][0]
    assert day["hijri_month_name"] in state["dates"], (day["hijri_month_name"], state["dates"])
    assert state["countdown"].startswith("العصر بعد"), state["countdown"]
    assert state["overflow"] == [], "cut off: %s" % state["overflow"]
    layout = browser.js(LAYOUT)
    assert layout["dir"] == "rtl" and layout["lang"] == "ar", layout
    boxes = {b[0]: b for b in layout["boxes"]}
    # Right to left: Fajr at the right edge, Isha at the left.
    assert boxes["fajr"][2] > boxes["isha"][2], layout["boxes"]
    assert layout["width"] - boxes["fajr"][2] < 0.05 * layout["width"], layout
    assert boxes["isha"][1] < 0.05 * layout["width"], layout
    browser.shot(os.path.join(SHOTS, "display_ar.png"))


def check_turkish_by_header():
    browser = Browser("tr-TR,tr;q=0.9,en;q=0.5")
    try:
        state = shown(browser, 1920, 1080, "/display?town=Istanbul&now=2026-06-18T09:00:00Z", "Turkish")
        assert names(state) == ["Sabah", "Güneş", "Öğle", "İkindi", "Akşam", "Yatsı"], names(state)
        assert "18 Haziran 2026 Perşembe" in state["dates"], state["dates"]
        layout = browser.js(LAYOUT)
        assert layout["dir"] == "ltr" and layout["lang"] == "tr", layout
        boxes = {b[0]: b for b in layout["boxes"]}
        assert boxes["fajr"][1] < boxes["isha"][1], layout["boxes"]
        assert state["overflow"] == [], "cut off: %s" % state["overflow"]
        browser.shot(os.path.join(SHOTS, "display_tr.png"))
    finally:
        browser.close()


def check_malay(browser):
    state = shown(browser, 800, 1280, "/display?town=Kuala+Lumpur&lang=ms&now=2026-06-19T01:00:00Z&iqamah=fajr%2B10",
                  "Malay")
    assert names(state) == ["Subuh", "Syuruk", "Jumaat", "Asar", "Maghrib", "Isyak"], names(state)
    assert state["dates"].startswith("Jumaat, 19 Jun 2026"), state["dates"]
    assert state["times"][0][3].startswith("Iqamah "), state["times"][0]
    assert state["countdown"].startswith("Jumaat dalam "), state["countdown"]
    assert state["overflow"] == [], "cut off: %s" % state["overflow"]
    browser.shot(os.path.join(SHOTS, "display_ms.png"))


try:
    # Arabic and Malay are asked for by name, in a browser preferring English.
    by_name = Browser()
    try:
        check_arabic(by_name)
        check_malay(by_name)
    finally:
        by_name.close()
    check_turkish_by_header()
except AssertionError as e:
    print("FAIL: display: %s" % e, file=sys.stderr)
    sys.exit(1)
