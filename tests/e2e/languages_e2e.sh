#!/usr/bin/env bash
# The command line in every language and the choice of the language
# (tests/e2e/languages_check.py), then the catalogs themselves: every message
# xgettext finds in the sources has a translation in every po/ file, none
# fuzzy.
source "$(dirname "$0")/e2e_lib.sh" "$@"
/usr/bin/python3 "$(dirname "$0")/languages_check.py" "$E2E_BINARY" "$E2E_SOURCE" "$E2E_WORK" || fail "the languages"
pot="$E2E_DIR/mawqitar.pot"
bash "$E2E_SOURCE/po/make_pot.sh" "$pot"
cmp -s <(grep '^msgid' "$pot") <(grep '^msgid' "$E2E_SOURCE/po/mawqitar.pot") ||
  fail "po/mawqitar.pot is not the sources' messages: run po/make_pot.sh and msgmerge"
while read -r lang; do
  [ -n "$lang" ] || continue
  msgcmp "$E2E_SOURCE/po/$lang.po" "$pot" 2>"$E2E_DIR/msgcmp" || fail "po/$lang.po lacks messages: $(cat "$E2E_DIR/msgcmp")"
  stats=$(msgfmt --check --statistics -o /dev/null "$E2E_SOURCE/po/$lang.po" 2>&1)
  [[ $stats =~ ^[0-9]+\ translated\ messages\.$ ]] || fail "po/$lang.po: $stats"
done <"$E2E_SOURCE/po/LINGUAS"
echo "languages: ok"
