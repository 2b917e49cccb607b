#!/usr/bin/env bash
# The world gazetteer cut short and then rewritten in place (as cp does) while
# the full-screen program holds it: the next lookup says the file is damaged,
# the one after that finds the town in the rewritten file, and the program
# never faults.
source "$(dirname "$0")/e2e_lib.sh" "$@"

cp "$E2E_SOURCE/data/gazetteer.mwg" "$E2E_WORK/gazetteer.mwg"
e2e_start
wait_for "M A I N   M E N U"

look_up() {
  type_text "1"
  wait_for "Press ENTER to accept or type in new place"
  type_text "$1"
  keys Enter
  wait_for "This town does not exist in atlas database"
  wait_for "$2"
  keys Escape
  wait_for "M A I N   M E N U"
}

look_up delhi "Found in the world gazetteer: Delhi, India (Asia/Kolkata)"
truncate -s 4096 "$E2E_WORK/gazetteer.mwg"
look_up tokyo "World gazetteer not used: ./gazetteer.mwg is damaged: 4096 bytes"
cp "$E2E_SOURCE/data/gazetteer.mwg" "$E2E_WORK/gazetteer.mwg"
look_up tokyo "Found in the world gazetteer: Tokyo, Japan (Asia/Tokyo)"
[ ! -s "$E2E_DIR/exit_code" ] || fail "the program ended with $(cat "$E2E_DIR/exit_code")"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
echo "gazetteer changed under the program: ok"
