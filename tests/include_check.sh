#!/usr/bin/env bash
# The walls between the layers, over src/ and tests/: no #include climbs out
# of its folder with ../ (that would pass by the layer views), and a real
# back-end's header is included only by the app, the command line (the PNG
# writer alone), the back-end itself and its own tests. Lists every breach;
# fails when there is one.
#   tests/include_check.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

backends=(terminal sdl_window sixel cups png)
# The screens' layers, which no front-end but the full-screen program sees:
# the command line takes the pictures' drawing (graph, world_map and their
# graphics kit) and nothing else of them.
screens=(program ui selection atlas settings report timetable atlas_editor defaults_editor qibla_screen)

# The back-ends a file may include, by the folder it stands in.
allowed_for() {
  case $1 in
    src/app/* | tests/app/*) echo "${backends[*]}" ;;
    src/cli/* | tests/cli/*) echo "png" ;;
    src/*/* | tests/*/*)
      local folder=${1#*/}
      echo "${folder%%/*}"
      ;;
  esac
}

breaches=0
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"]'
while IFS=: read -r file line text; do
  [[ $text =~ $pattern ]] || continue
  path=${BASH_REMATCH[1]}
  if [[ $path == *../* ]]; then
    echo "$file:$line: climbs with ../: $path"
    breaches=$((breaches + 1))
    continue
  fi
  folder=${path%%/*}
  if [[ $file == src/cli/* && " ${screens[*]} " == *" $folder "* && -e src/$path ]]; then
    echo "$file:$line: the command line includes the screens' header $path"
    breaches=$((breaches + 1))
    continue
  fi
  [[ $path == */* && " ${backends[*]} " == *" $folder "* && -e src/$path ]] || continue
  if [[ " $(allowed_for "$file") " != *" $folder "* ]]; then
    echo "$file:$line: includes the back-end header $path: only app, cli (for png), the back-end and its tests may"
    breaches=$((breaches + 1))
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src tests \
           --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc')

if ((breaches > 0)); then
  echo "include check: $breaches breach(es)" >&2
  exit 1
fi
echo "include check: ok"
