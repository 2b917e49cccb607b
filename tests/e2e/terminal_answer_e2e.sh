#!/usr/bin/env bash
# Start-up never waits on the terminal: on a pseudo-terminal that never
# answers the device-attributes question, and on one that answers after the
# menu is drawn and in two pieces, the menu comes, no byte of an answer is a
# key, and graphics in the terminal follow what it said whenever it said it.
set -euo pipefail
binary=$1
source_dir=$2
python3 "$source_dir/tests/e2e/fake_terminal.py" "$binary" never
python3 "$source_dir/tests/e2e/fake_terminal.py" "$binary" late
