#!/usr/bin/env bash
# The manual covers what --help lists: every subcommand and every option of
# the program and of each subcommand, read from --help itself, so an option
# added later without its manual entry fails here. It also renders cleanly.
set -euo pipefail
binary=$1
source_dir=$2
page="$source_dir/docs/mawqitar.1.in"
fail() {
  echo "man page: $*" >&2
  exit 1
}

# The page the build makes carries the program's one version.
built="$(dirname "$binary")/mawqitar.1"
version=$("$binary" --version | sed 's/.*Version //')
grep -qF ".TH MAWQITAR 1 \"2026\" \"mawqitar $version\"" "$built" || fail "$built does not carry version $version"

# The options of one --help text: -x and --name at the start of its lines.
options_of() {
  sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' '\n' | grep -E '^--?[A-Za-z]'
}
# Groff writes a minus as \-; a short option must stand alone, not inside
# a long one (\-d is in \-\-date).
in_page() {
  if [[ $1 =~ ^-([A-Za-z])$ ]]; then
    grep -qE -- "(^|[^-])\\\\-${BASH_REMATCH[1]}([^A-Za-z]|\$)" "$page"
  else
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$1")" "$page"
  fi
}

top=$("$binary" --help)
subcommands=$(sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$top")
[ -n "$subcommands" ] || fail "no subcommands in --help: $top"
missing=()
for option in $(options_of <<<"$top"); do
  in_page "$option" || missing+=("$option")
done
for sub in $subcommands; do
  grep -qE "^\.B (mawqitar )?$sub\$" "$page" || missing+=("$sub")
  for option in $(options_of < <("$binary" "$sub" --help)); do
    in_page "$option" || missing+=("$sub $option")
  done
done
[ ${#missing[@]} -eq 0 ] || fail "not in docs/mawqitar.1.in: ${missing[*]}"

for section in SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
  grep -qx "\.SH $section" "$page" || fail "no $section section"
done
for variable in XDG_DATA_HOME DISPLAY TERM TZ; do
  grep -qx "\.B $variable" "$page" || fail "ENVIRONMENT does not name $variable"
done
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns: $warnings"
fi
echo "man page: ok"
