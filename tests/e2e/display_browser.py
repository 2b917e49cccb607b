"""The display page in headless Debian chromium, driven over WebDriver
(chromedriver's HTTP protocol, spoken here with urllib).
Usage: display_browser.py BASE_URL SERVER_PID SHOTS_DIR; exits non-zero with the reason."""
import datetime
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

BASE, SERVER_PID, SHOTS = sys.argv[1], int(sys.argv[2]), sys.argv[3]


def call(method, url, body=None):
    data = None if body is None else json.dumps(body).encode()
    req = urllib.request.Request(url, data=data, method=method, headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(req, timeout=60) as r:
        return json.load(r)["value"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def api(query):
    with urllib.request.urlopen(BASE + query, timeout=20) as r:
        return json.load(r)


class Browser:
    def __init__(self, lang="en-GB"):
        self.profile = tempfile.mkdtemp(prefix="mawqitar-chromium-")
        port = free_port()
        self.driver = subprocess.Popen(["/usr/bin/chromedriver", "--port=%d" % port],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.url = "http://127.0.0.1:%d" % port
        for _ in range(200):
            try:
                call("GET", self.url + "/status")
                break
            except OSError:
                time.sleep(0.05)
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + self.profile, "--lang=" + lang]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # chromium refuses root without it; users are not root
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": "/usr/bin/chromium", "args": args,
            "prefs": {"intl.accept_languages": lang}}}}}
        self.session = self.url + "/session/" + call("POST", self.url + "/session", caps)["sessionId"]

    def size(self, width, height):
        call("POST", self.session + "/window/rect", {"width": width, "height": height})
        # The window's outer size: make the page's own size what was asked.
        inner = self.js("return [innerWidth, innerHeight]")
        call("POST", self.session + "/window/rect",
             {"width": 2 * width - inner[0], "height": 2 * height - inner[1]})

    def open(self, query):
        call("POST", self.session + "/url", {"url": BASE + query})

    def js(self, script):
        return call("POST", self.session + "/execute/sync", {"script": script, "args": []})

    def shot(self, path):
        import base64
        with open(path, "wb") as f:
            f.write(base64.b64decode(call("GET", self.session + "/screenshot")))

    def close(self):
        try:
            call("DELETE", self.session)
        finally:
            self.driver.terminate()
            self.driver.wait(10)
            shutil.rmtree(self.profile, ignore_errors=True)


STATE = """return {
  times: [...document.querySelectorAll('.prayer')].map(p => [p.dataset.prayer,
      p.querySelector('.name').textContent, p.querySelector('.time').textContent,
      p.querySelector('.iqamah').textContent, p.classList.contains('current')]),
  countdown: document.getElementById('countdown').textContent,
  dates: document.getElementById('dates').textContent,
  clock: document.getElementById('clock').textContent,
  status: document.getElementById('status').textContent,
  // What stands past the window's right edge, or lower than the page's end.
  overflow: [...document.querySelectorAll('body *')].filter(e => { const r = e.getBoundingClientRect();
      return r.right > innerWidth + 1 || r.bottom > innerHeight + 1 || e.scrollWidth > e.clientWidth + 1; })
      .map(e => e.id || e.className),
  resources: performance.getEntriesByType('resource').map(r => r.name)}"""

FIELDS = [("fajr", "fajr"), ("sunrise", "sunrise"), ("dhuhr", "zawal"), ("asr", "asr"), ("maghrib", "maghrib"),
          ("isha", "isha")]


def wait_state(browser, ok, what, seconds=15):
    deadline = time.monotonic() + seconds
    while True:
        state = browser.js(STATE)
        if state["times"] and ok(state):
            return state
        if time.monotonic() > deadline:
            raise AssertionError("%s; the page shows %s" % (what, json.dumps(state)[:800]))
        time.sleep(0.1)


def shown_times(state):
    return [t[2] for t in state["times"]]


def api_times(date, extra=""):
    day = api("/v1/day?town=Mecca&date=%s%s" % (date, extra))["days"][0]
    return [day[f] or "--:--" for _, f in FIELDS], day


def seconds_left(countdown):
    h, m, s = countdown.rsplit(" ", 1)[1].split(":")
    return int(h) * 3600 + int(m) * 60 + int(s)


def main():
    browser = Browser()
    try:
        browser.size(1920, 1080)
        # Friday 19 June 2026 in Makkah, 14:00 (+03:00).
        friday, friday_day = api_times("2026-06-19")
        browser.open("/display?town=Mecca&now=2026-06-19T11:00:00Z&iqamah=fajr%2B20,asr=15:50")
        state = wait_state(browser, lambda s: shown_times(s) == friday, "the day's six times never showed")
        names = [t[1] for t in state["times"]]
        assert names == ["Fajr", "Sunrise", "Jumu'ah", "Asr", "Maghrib", "Isha"], names
        assert "Friday, 19 June 2026" in state["dates"], state["dates"]
        hijri = "%d %s %d" % (friday_day["hijri_day"], friday_day["hijri_month_name"], friday_day["hijri_year"])
        assert hijri in state["dates"], (hijri, state["dates"])
        assert [t[0] for t in state["times"] if t[4]] == ["dhuhr"], state["times"]
        fajr = datetime.datetime.strptime(friday_day["fajr"], "%H:%M") + datetime.timedelta(minutes=20)
        iqamah = {t[0]: t[3] for t in state["times"]}
        assert iqamah["fajr"] == "Iqamah " + fajr.strftime("%H:%M"), iqamah
        assert iqamah["asr"] == "Iqamah 15:50" and iqamah["maghrib"] == "", iqamah
        assert all(r.startswith(BASE + "/") for r in state["resources"]), state["resources"]
        assert state["overflow"] == [], "cut off at 1920 x 1080: %s" % state["overflow"]
        browser.shot(os.path.join(SHOTS, "display_landscape.png"))
        # The countdown moves with the clock.
        first = seconds_left(state["countdown"])
        time.sleep(2.2)
        later = seconds_left(browser.js(STATE)["countdown"])
        assert 1 <= first - later <= 4, (first, later)

        # At Maghrib the mark moves on by itself, with no reload.
        maghrib = datetime.datetime.fromisoformat(friday_day["maghrib_at"]) - datetime.timedelta(seconds=3)
        browser.open("/display?town=Mecca&now=" + maghrib.astimezone(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ"))
        state = wait_state(browser, lambda s: shown_times(s) == friday, "the times never showed before Maghrib")
        assert [t[0] for t in state["times"] if t[4]] == ["asr"], state["times"]
        assert state["countdown"].startswith("Maghrib in 0:00:0"), state["countdown"]
        wait_state(browser, lambda s: [t[0] for t in s["times"] if t[4]] == ["maghrib"],
                   "the mark did not move to Maghrib at its time", 10)

        # At midnight the next day's times come, and they come without the
        # server: it is stopped once the page has both days.
        saturday, _ = api_times("2026-06-20")
        browser.size(800, 1280)
        browser.open("/display?town=Mecca&now=2026-06-19T20:59:52Z&iqamah=fajr%2B20,asr=15:50")
        state = wait_state(browser, lambda s: shown_times(s) == friday and s["countdown"].startswith("Fajr"),
                           "the times never showed before midnight")
        assert state["overflow"] == [], "cut off at 800 x 1280: %s" % state["overflow"]
        browser.shot(os.path.join(SHOTS, "display_portrait.png"))
        time.sleep(1)  # the next day's answer arrives right after the first
        os.kill(SERVER_PID, signal.SIGTERM)
        for _ in range(100):
            try:
                os.kill(SERVER_PID, 0)
                time.sleep(0.1)
            except ProcessLookupError:
                break
        state = wait_state(browser, lambda s: shown_times(s) == saturday and "Saturday, 20 June 2026" in s["dates"],
                           "the day did not roll over at midnight without the server", 20)
        assert [t[1] for t in state["times"]][2] == "Dhuhr", state["times"]
        assert state["clock"].startswith("00:00"), state["clock"]
        assert state["status"] == "", state["status"]
        t1 = seconds_left(state["countdown"])
        time.sleep(1.5)
        assert seconds_left(browser.js(STATE)["countdown"]) < t1, "the countdown stopped without the server"
    finally:
        browser.close()


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        print("FAIL: display: %s" % e, file=sys.stderr)
        sys.exit(1)
