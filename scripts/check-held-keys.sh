#!/usr/bin/env bash
# Holds keys down on the real window, as a keyboard does: on an X server of
# its own (Xvfb), keys pressed and released through XTEST (xdotool keydown
# and keyup), with the server's own auto-repeat at a fast rate, and a
# CPU-bound process beside the program. Each hold must act once: one
# message box, which stays open until the key is pressed again.
# Usage: check-held-keys.sh [PROGRAM]   (default: build/release/src/app/Puntwijzer)
# A PROGRAM ending in .exe runs under Wine, in the prefix WINEPREFIX names,
# with its DLLs beside it (as the zip has them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/src/app/Puntwijzer}")
. scripts/window-facts.sh
title=$window_title
box_title="Puntwijzer"
hold_microseconds=2500000

work=$(mktemp -d)
pids=()
cleanup() {
  local status=$?
  # On a failure, what the program and the X server said.
  if [ $status -ne 0 ]; then
    for log in program xvfb; do
      [ ! -s "$work/$log.log" ] || { echo "--- $log.log:"; cat "$work/$log.log"; } >&2
    done
  fi
  # Each is waited for: an X server still ending would take with it the
  # socket of the next one on its display number.
  for pid in "${pids[@]}"; do
    # (Continued too, should a failure have come while it was stopped.)
    kill "$pid" 2> /dev/null && kill -CONT "$pid" 2> /dev/null || true
    timeout 10 tail --pid="$pid" -f /dev/null || kill -9 "$pid" 2> /dev/null || true
  done
  [[ "$program" != *.exe ]] || wineserver -k 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "held keys: $*" >&2
  exit 1
}

. scripts/wait-for.sh
. scripts/summary.sh

# A server of its own, on a display number it chooses itself. It never
# resets: a server resets when its last client leaves (here each xset and
# xdotool), and a program that connects meanwhile is turned away
# ("could not connect to display").
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
wait_for 10 "X server" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
# A fast repeat: many repeats in a hold.
xset r on
xset r rate 150 60

# A CPU-bound neighbour, as a busy machine has.
(while :; do :; done) &
pids+=($!)

# A file that has Quib and lacks Pirk.
printf 'Ranking\r\nronde 1\r\nQuib\r\n40\r\n\r\neinde\r\n' > "$work/ranking.txt"
launcher=()
[[ "$program" != *.exe ]] || launcher=(wine)
(cd "$work" && exec env QT_QPA_PLATFORM=xcb "${launcher[@]}" "$program" > "$work/program.log" 2>&1) &
program_pid=$!
pids+=($program_pid)

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2> /dev/null; }
main_window() { visible_window "$title" > /dev/null; }
wait_for 30 "window \"$title\"" main_window
id=$(visible_window "$title" | head -n 1)

boxes_open() { visible_window "$box_title" | wc -l; }
no_box() { [ "$(boxes_open)" -eq 0 ]; }
one_box() { [ "$(boxes_open)" -eq 1 ]; }

# Holds `key` down for the hold's time and counts the distinct boxes seen
# on the screen meanwhile and just after, other than one open before it:
# prints their number. With `stalled`, the program is stopped as the key
# comes up, as a busy machine may stop it: it then reads the last repeats
# and the release all at once.
hold() {
  local key=$1 stalled=${2:-}
  # The boxes on the screen, once they stay the same for 0.3 s: a box
  # just shown may still be given its final window.
  boxes_stable() {
    visible_window "$box_title" > "$work/before" || true
    sleep 0.3
    { visible_window "$box_title" || true; } | cmp -s - "$work/before"
  }
  wait_for 10 "boxes that stay the same" boxes_stable
  : > "$work/seen"
  xdotool keydown "$key"
  local end=$((${EPOCHREALTIME/./} + hold_microseconds))
  while [ "${EPOCHREALTIME/./}" -lt $end ]; do
    visible_window "$box_title" >> "$work/seen" || true
    sleep 0.05
  done
  [ -z "$stalled" ] || { kill -STOP "$program_pid" && sleep 0.3; }
  xdotool keyup "$key"
  [ -z "$stalled" ] || kill -CONT "$program_pid"
  # Whatever the hold queued is handled.
  sleep 0.5
  visible_window "$box_title" >> "$work/seen" || true
  sort -u "$work/seen" | grep -cvxF -f "$work/before" || true
}

# Clicks at x y in the window, then rests the mouse on the window's
# background. Xvfb has no window manager to give the keyboard back to the
# window when a box closes; the X server then sends the keys to the window
# under the mouse, as a window manager would.
click() {
  local at
  at=$(centre "$1")
  xdotool mousemove --window "$id" "${at%,*}" "${at#*,}" click 1 mousemove --window "$id" 30 440
}

# Checks one hold: `boxes` new boxes seen, `open` still open after it.
check_hold() {
  local what=$1 key=$2 boxes=$3 open=$4 stalled=${5:-} seen
  seen=$(hold "$key" "$stalled")
  [ "$seen" -eq "$boxes" ] || fail "$what: $seen message boxes during one hold, not $boxes"
  [ "$(boxes_open)" -eq "$open" ] || fail "$what: $(boxes_open) boxes open after the hold, not $open"
  checked=$((checked + 1))
}

close_box() {
  xdotool key Escape
  wait_for 5 "closing of the box by Escape" no_box
}

checked=0
for round in 1 2; do
  # The name field, with a name the file lacks.
  click Edit1
  xdotool type --delay 20 zzz
  check_hold "Return in the name field (round $round)" Return 1 1
  close_box
  check_hold "keypad Enter in the name field (round $round)" KP_Enter 1 1
  close_box
  # Return held while the box is open: it closes the box, and its repeats
  # look up nothing.
  xdotool key Return
  wait_for 5 "box after a press of Return in the name field (round $round)" one_box
  check_hold "Return held on an open box (round $round)" Return 0 0
  # The same two holds with the program stopped as the key comes up: the
  # repeats read together with the release are still repeats.
  check_hold "Return in the name field, the program stalled at the release (round $round)" Return 1 1 stalled
  check_hold "Return held on an open box, the program stalled at the release (round $round)" Return 0 0 stalled
  # A focused button whose player the file lacks: Pirk.
  click Button3
  wait_for 5 "box after a click on the Pirk button (round $round)" one_box
  close_box
  check_hold "Return on the Pirk button (round $round)" Return 1 1
  close_box
  check_hold "Space on the Pirk button (round $round)" space 1 1
  close_box
done
kill -0 "$program_pid" 2> /dev/null || fail "the program ended"
summary "held keys: $checked holds of Return, Enter and Space through XTEST beside a busy process (4 with the program stalled as the key comes up), each acting once"
