#!/usr/bin/env bash
# The settings page of the defaults editor (M on its summary): a method and
# an Asr set there are in force at once, kept in the settings file, taken
# again by the next start; a value the option refuses is said so and kept out
# of the file.
source "$(dirname "$0")/e2e_lib.sh" "$@"
config_home="$E2E_DIR/config"
config="$config_home/mawqitar/config"
e2e_keep_server

start() {
  rm -f "$E2E_DIR/exit_code"
  tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
    "cd '$E2E_WORK' && XDG_CONFIG_HOME='$config_home' TERM=tmux-256color '$E2E_BINARY'; echo \$? > '$E2E_DIR/exit_code'; sleep 600"
  wait_for "M A I N   M E N U" 30
}

finish() {
  type_text " "
  wait_for "M A I N   M E N U"
  type_text "x"
  code=$(wait_exit 20)
  [ "$code" = "0" ] || fail "exit code $code"
  tm kill-session -t "$E2E_TARGET"
}

# The summary offers the page; its SPACE BAR line stays where it was.
start
type_text "6"
wait_for "Press SPACE BAR to make changes..."
expect_row 21 "  ░              Press M for the calculation method and more...             ░"
type_text "m"
wait_for "to change a setting, ENTER when done:"
expect_row 6 "Settings kept for every run of the program and its subcommands, in"
expect_row 7 "$config"
expect_row 9 "     [1]  town           (not set)"
expect_row 10 "     [2]  method         (not set)"

# A method the option refuses: its message, with the typed value as typed
# (an accented letter as the screen has it), and nothing kept.
type_text "2"
wait_for "New method: ENTER keeps it, a minus sign alone removes it"
type_text "nosüch"; keys Enter
wait_for "\"nosüch\""
screen_text | grep -q "method" || fail "the refusal does not name the method"
wait_for "to change a setting, ENTER when done:"
expect_row 10 "     [2]  method         (not set)"

type_text "2"
wait_for "New method: ENTER keeps it"
type_text "umm-al-qura"; keys Enter
wait_for "     [2]  method         umm-al-qura"
type_text "3"
wait_for "New asr: ENTER keeps it"
type_text "hanafi"; keys Enter
wait_for "     [3]  asr            hanafi"
keys Enter
wait_for "SAVE THESE SETTINGS TO DISK (Y/N) ?"
type_text "y"
wait_for "M A I N   M E N U"
grep -qx "method = umm-al-qura" "$config" || fail "the file lacks the method: $(cat "$config")"
grep -qx "asr = hanafi" "$config" || fail "the file lacks the Asr: $(cat "$config")"

# In force at once, without a start again.
day_report_of_june_20_2016 Enter
wait_for "Fajr/Isha: 18.50 deg/ 90 min (120 in Ramadan)"
finish

# Remembered by the next start.
start
day_report_of_june_20_2016 Enter
wait_for "Fajr/Isha: 18.50 deg/ 90 min (120 in Ramadan)"
finish

# Removed with a minus sign; ESC leaves without saving, the file as it was.
before=$(cat "$config")
start
type_text "6"
wait_for "Press SPACE BAR to make changes..."
type_text "m"
wait_for "to change a setting, ENTER when done:"
type_text "2"
wait_for "New method: ENTER keeps it"
type_text "-"; keys Enter
wait_for "     [2]  method         (not set)"
keys Escape
wait_for "M A I N   M E N U"
[ "$(cat "$config")" = "$before" ] || fail "ESC changed the file: $(cat "$config")"
type_text "x"
wait_exit 20 >/dev/null
echo "settings page end to end: ok"
