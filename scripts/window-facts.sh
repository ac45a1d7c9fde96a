# Sourced (from the project's root) by the scripts that start Puntwijzer
# and look at its window: the window's title and where its controls stand,
# as the window's own code states them. The release build writes them to
# build/release/window-facts.txt; this builds it when it is out of date.
#     window_title          the window's title
#     centre NAME           the centre of a control at 96 dpi, as x,y
window_facts="$PWD/build/release/window-facts.txt"
cmake --preset release > /dev/null
cmake --build build/release --target window_facts_file > /dev/null
window_title=$(sed -n 's/^title=//p' "$window_facts")
[ -n "$window_title" ] || { echo "no window title in $window_facts" >&2; exit 1; }

centre() {
  local left top width height
  read -r left top width height <<< "$(sed -n "s/^$1=//p" "$window_facts")"
  [ -n "$height" ] || { echo "no control $1 in $window_facts" >&2; return 1; }
  echo "$((left + width / 2)),$((top + height / 2))"
}
