#!/usr/bin/env bash
# Writes the template of the program's messages, po/mawqitar.pot, from the
# sources (or to the file named), as xgettext finds them:
#   po/make_pot.sh [OUTPUT]
# Then `msgmerge -U po/LANG.po po/mawqitar.pot` for each language.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/po/mawqitar.pot}
cd "$root"
# The calls that carry messages: a language's Text and Format, Marked for
# one kept for later, and the help of the command line's options.
mapfile -t sources < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' | sort)
xgettext --language=C++ --from-code=UTF-8 --no-location --sort-output --omit-header \
  --keyword --keyword=Text --keyword=Format --keyword=Marked \
  --keyword=add_option:3 --keyword=add_flag:3 --keyword=add_subcommand:2 \
  --flag=Format:1:c-format \
  -o "$out" "${sources[@]}"
