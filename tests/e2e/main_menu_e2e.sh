#!/usr/bin/env bash
# Start-up in an empty folder, the main menu, the twilight page, the arrow
# keys and the closing screen of the real program in an 80 x 25 terminal.
source "$(dirname "$0")/e2e_lib.sh" "$@"

e2e_start
wait_for "The file called DEFAULT3.MWQ is not present in the same directory..."
wait_for "Creating a new file..."
wait_for "New DEFAULT3.MWQ has been created"
expect_row 1 "The file called DEFAULT3.MWQ is not present in the same directory..."
expect_row 2 "Creating a new file..."
expect_row 3 "New DEFAULT3.MWQ has been created"

wait_for "M A I N   M E N U"
shade=$(printf '\u2591')
rule=$(printf '\u2500%.0s' $(seq 46))
# A menu row: the frame at columns 17 and 64 around 46 columns of text.
menu_row() { printf '%16s%s%-46s%s' "" "$shade" "$1" "$shade"; }
expect_row 4 "$(menu_row "  Mawqitar                       Version 2.9")"
expect_row 7 "$(printf '%16s%s%s%s' "" "$shade" "$rule" "$shade")"
expect_row 12 "$(menu_row "    2. Calculate Prayer Times for one MONTH   ")"
expect_row 20 "$(menu_row "    Use cursor keys or 1-7 to make choice")"

# Item 2 is white on blue, item 1 yellow on cyan (SGR 97 bright white,
# 93 bright yellow, 44 blue, 46 cyan), the heading band magenta (45).
expect_colours 12 20 97/44
expect_colours 12 63 97/44
expect_colours 11 20 93/46
expect_colours 8 30 97/45
expect_colours 1 1 97/44

# The twilight page and back.
type_text "7"
wait_for "INFORMATION ON TWILIGHT"
expect_row 22 "$(printf '  %s%-73s%s' "$shade" "               Press SPACE BAR to return to Main Menu..." "$shade")"
type_text " "
wait_for "M A I N   M E N U"

# The menu opens on the item chosen last; Down moves the bar and wraps from
# item 8 to item 1, Up wraps back.
wait_colours 17 20 97/44
keys Down
wait_colours 18 20 97/44
expect_colours 17 20 93/46
keys Down
wait_colours 11 20 97/44
keys Up
wait_colours 18 20 97/44

# A terminal's answer to the device-attributes question that comes late and
# in two pieces is no key: a 2 or a 4 taken as keys would open a run.
keys -H 1b 5b 3f 36
sleep 0.05
keys -H 32 3b 34 3b 32 32 63
keys Down
wait_colours 11 20 97/44
expect_whole_menu

# X leaves: the closing screen, then exit code 0 about 5 s later.
started=$(date +%s%N)
type_text "x"
wait_for "Wasalaam."
wait_for "Comments and suggestions are welcomed."
code=$(wait_exit 20)
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$code" = "0" ] || fail "exit code $code"
[ "$elapsed_ms" -ge 4800 ] || fail "the closing screen stayed only ${elapsed_ms} ms"
[ "$elapsed_ms" -le 9000 ] || fail "the program took ${elapsed_ms} ms to end"

# The defaults file, byte for byte.
expected="$E2E_DIR/expected"
# A file created afresh holds this year, low byte first.
year=$(date +%Y)
year_bytes=$(printf '\\x%02X\\x%02X' $((year % 256)) $((year / 256)))
{
  printf "\x09GREENWICH\0\0\0\0\0\0${year_bytes}\x03\x12\x03\x0A\x00\x00"
  printf '\x06Sunday\0\0\0\x06Sunday\0\0\0\x01\x01C'
  printf '\x30In the name of Allah the Beneficent the Merciful'
  printf '\0%.0s' $(seq 12)
  printf '\x85\0\0\0\0\x10\x85\0\0\0\0\x10'
} > "$expected"
cmp "$expected" "$E2E_WORK/DEFAULT3.MWQ" || fail "DEFAULT3.MWQ differs from the built-in record"
echo "main menu end to end: ok"
