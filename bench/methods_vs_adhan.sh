#!/usr/bin/env bash
# The moonsighting and tehran methods at 55-66 N beside npm adhan (installed
# into a temp folder, as serve_bench.sh does): every day of 2027 at fourteen
# towns, the share of the six times within one minute of adhan's, the times
# further off by prayer, and the largest differences.
# Run:  bench/methods_vs_adhan.sh build/release/mawqitar
set -euo pipefail
binary=$(realpath "${1:?the mawqitar binary}")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: script/bootstrap --tests" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/mawqitar-adhan-XXXXXX")
trap 'rm -rf "$work"' EXIT
npm install --prefix "$work" --no-audit --no-fund --silent adhan@4.4.6 >/dev/null
cat >"$work/compare.mjs" <<'JS'
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
const require = createRequire(import.meta.url);
const adhan = require('adhan');
const [binary, folder] = process.argv.slice(2);
const places = [
  ['Edinburgh', 55.9533, -3.1883, 'Europe/London'], ['Moscow', 55.7558, 37.6173, 'Europe/Moscow'],
  ['Copenhagen', 55.6761, 12.5683, 'Europe/Copenhagen'], ['Stockholm', 59.3293, 18.0686, 'Europe/Stockholm'],
  ['Oslo', 59.9139, 10.7522, 'Europe/Oslo'], ['Helsinki', 60.1699, 24.9384, 'Europe/Helsinki'],
  ['Anchorage', 61.2181, -149.9003, 'America/Anchorage'], ['Torshavn', 62.0079, -6.79, 'Atlantic/Faroe'],
  ['Yellowknife', 62.454, -114.3718, 'America/Yellowknife'], ['Trondheim', 63.4305, 10.3951, 'Europe/Oslo'],
  ['Reykjavik', 64.1466, -21.9426, 'Atlantic/Reykjavik'], ['Arkhangelsk', 64.5401, 40.5433, 'Europe/Moscow'],
  ['Oulu', 65.0121, 25.4651, 'Europe/Helsinki'], ['Lulea', 65.5848, 22.1547, 'Europe/Stockholm'],
];
const methods = { moonsighting: 'MoonsightingCommittee', tehran: 'Tehran' };
const fields = { fajr: 'fajr_at', sunrise: 'sunrise_at', dhuhr: 'zawal_at', asr: 'asr1_at', maghrib: 'maghrib_at', isha: 'isha_at' };
for (const [method, peer] of Object.entries(methods)) {
  let total = 0, within = 0;
  const off = [], byPrayer = {};
  for (const [name, lat, lon, tz] of places) {
    const out = execFileSync(binary, ['year', '--lat', String(lat), '--lon', String(lon), '--tz', tz, '--year', '2027',
      '--method', method, '-f', 'json', '-q', '--folder', folder], { maxBuffer: 1 << 26 });
    for (const day of JSON.parse(out).days) {
      const [y, m, d] = day.date.split('-').map(Number);
      const times = new adhan.PrayerTimes(new adhan.Coordinates(lat, lon), new Date(Date.UTC(y, m - 1, d)),
                                          adhan.CalculationMethod[peer]());
      for (const [prayer, field] of Object.entries(fields)) {
        total++;
        const theirs = times[prayer], ours = day[field];
        const minutes = !ours || !theirs || isNaN(theirs) ? Infinity
          : Math.abs(theirs.getTime() - Date.parse(ours.replace(/([+-]\d\d:\d\d)$/, ':00$1'))) / 60000;
        if (minutes <= 1) { within++; continue; }
        off.push([minutes, name, day.date, prayer]);
        byPrayer[prayer] = (byPrayer[prayer] || 0) + 1;
      }
    }
  }
  off.sort((a, b) => b[0] - a[0]);
  console.log(`${method}: ${total} times, ${(100 * within / total).toFixed(1)}% within 1 minute of adhan; ` +
              `further off by prayer ${JSON.stringify(byPrayer)}; largest ${JSON.stringify(off.slice(0, 3))}`);
}
JS
# adhan takes the date's fields in the process's zone: UTC keeps them the civil date.
TZ=UTC node "$work/compare.mjs" "$binary" "$source_dir/data"
