#!/usr/bin/env bash
# Checks the Windows build under Wine as a user meets it, on a screen of its
# own (Xvfb):
# - the portable zip, unpacked into a fresh Wine that has never seen Qt,
#   starts; its window, after the same clicks, looks as the Linux window
#   does (scripts/compare-windows.py says how near): the example with Quib
#   clicked, in the folder C:\users\Zoë\Documents; the listing of a file
#   with accented names, saved as Windows-1252 and as UTF-8;
# - with no ranking.txt, the error box is captioned "Puntwijzer" and says
#   what it says on Linux;
# - the program carries its icon and version, and its window shows the icon;
#   both programs carry their version and a manifest;
# - the installer installs silently into a fresh Wine, the installed
#   program starts from the user's Documents folder, and the silent
#   uninstall leaves no file, shortcut or registry key behind;
# - a second install, after one into another folder, upgrades that folder;
#   while Puntwijzer runs, neither a silent install nor a silent uninstall
#   changes anything, both end with status 2, and the uninstaller's wizard
#   says in Dutch that Puntwijzer is still open.
# Usage: check-windows.sh BUILD_DIR ZIP INSTALLER
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${PUNTWIJZER_ON_CHECK_SCREEN:-}" ]; then
  # -noreset: a server that resets as its last client leaves turns away
  # the program that connects meanwhile.
  exec env PUNTWIJZER_ON_CHECK_SCREEN=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
build=$1
zip=$2
installer=$3
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
work="$PWD/$build/check"
rm -rf "$work"
mkdir -p "$work"

cmake --preset release > /dev/null
cmake --build build/release --target Puntwijzer puntwijzer-check > /dev/null
linux_program="$PWD/build/release/src/app/Puntwijzer"
linux_check="$PWD/build/release/src/check/puntwijzer-check"
. scripts/window-facts.sh
. scripts/wait-for.sh
. scripts/summary.sh

# Says what failed, and keeps the screen as it was then.
fail() {
  echo "Windows check: $*" >&2
  import -window root "$work/failure.png" 2> /dev/null && echo "(the screen: $work/failure.png)" >&2
  exit 1
}

# The id of a window with this title, once one is on the screen.
window() {
  timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1
}
no_window() { ! xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; }

# Makes a fresh Wine prefix the one in use, with one Wine server for it
# that stays until the next prefix, or the end of the check. A server that
# ends between two programs races with the next one: a program started as
# it ends dies with "recvmsg: Connection reset by peer". Wine's own
# programs (its services) start with the first program and stay with the
# server: they are started here, with no output to keep open.
prefix=
use_prefix() {
  end_prefix
  prefix=$1
  export WINEPREFIX=$prefix
  scripts/wine-prefix.sh "$WINEPREFIX"
  wineserver -p
  wine cmd /c exit 0 < /dev/null > /dev/null 2>&1
}
end_prefix() {
  [ -n "$prefix" ] || return 0
  WINEPREFIX=$prefix wineserver -k 2> /dev/null || true
  WINEPREFIX=$prefix timeout 60 wineserver -w || true
  prefix=
}
trap end_prefix EXIT

# A Windows program's output, without its CRs. It goes through a file, not
# a pipe: no program of Wine's that starts with it can keep it open.
wine_output() {
  local status=0
  wine "$@" > "$work/wine-output.txt" 2>&1 || status=$?
  tr -d '\r' < "$work/wine-output.txt"
  return $status
}

# Starts a program in a folder: "linux" or a Windows program's path, under
# Wine. Each is stopped by its process id (Wine's loader becomes the
# Windows program's own process).
program_pids=()
start() {
  local program=$1 folder=$2
  if [ "$program" = linux ]; then
    (cd "$folder" && exec setsid env QT_QPA_PLATFORM=xcb "$linux_program" > "$work/linux.log" 2>&1) &
  else
    (cd "$folder" && exec setsid wine "$program" > "$work/wine.log" 2>&1) &
  fi
  program_pids+=($!)
}

# Stops what the starts left running, and waits until their windows and
# boxes are gone from the screen.
gone_process() { ! kill -0 "$1" 2> /dev/null; }
stop_all() {
  local pid
  for pid in "${program_pids[@]}"; do
    kill "$pid" 2> /dev/null || true
    wait_for 30 "end of process $pid" gone_process "$pid"
    wait "$pid" 2> /dev/null || true
  done
  program_pids=()
  wait_for 30 "end of the program's window" no_window "$window_title"
  wait_for 30 "end of its boxes" no_window Puntwijzer
}

# The window's picture, the same twice in a row half a second apart: what
# it shows has settled. Prints its checksum.
settled() {
  local id=$1 last="" now
  local deadline=$((SECONDS + 30))
  while :; do
    now=$(import -window "$id" -depth 8 ppm:- 2> /dev/null | md5sum)
    [ "$now" != "$last" ] || break
    [ $SECONDS -lt $deadline ] || fail "the window's picture did not settle within 30 s"
    last=$now
    sleep 0.5
  done
  echo "$now"
}

# Clicks on a control of the window, then moves the mouse off it, so that
# no hover or tooltip shows in the picture; waits until the click has
# changed the picture and the picture has settled.
click() {
  local id=$1 at before
  at=$(centre "$2")
  before=$(settled "$id")
  xdotool mousemove --window "$id" "${at%,*}" "${at#*,}" click 1
  xdotool mousemove 1270 1010
  changed() { [ "$(import -window "$id" -depth 8 ppm:- 2> /dev/null | md5sum)" != "$before" ]; }
  wait_for 30 "change of the window after a click on $2" changed
  settled "$id" > /dev/null
}

# Runs the program in a folder, clicks on each control named, and keeps
# the window's picture as a PPM.
picture() {
  local program=$1 folder=$2 out=$3
  shift 3
  start "$program" "$folder"
  local id
  id=$(window "$window_title") || true
  [ -n "$id" ] || fail "no window from $program in $folder"
  for control in "$@"; do click "$id" "$control"; done
  settled "$id" > /dev/null
  import -window "$id" -depth 8 "ppm:$out"
  convert "ppm:$out" "${out%.ppm}.png"
  stop_all
}

# A fresh Wine with the zip unpacked in it.
use_prefix "$work/wine"
cmake -E chdir "$WINEPREFIX/drive_c" cmake -E tar xf "$zip"
program='C:\Puntwijzer\Puntwijzer.exe'

# The program file carries the die and its version.
resources=$(wrestool -l "$WINEPREFIX/drive_c/Puntwijzer/Puntwijzer.exe")
grep -q -- '--type=14' <<< "$resources" || fail "Puntwijzer.exe has no icon"
grep -q -- '--type=16' <<< "$resources" || fail "Puntwijzer.exe has no version"
# Both programs carry their version and a manifest: Windows 10 and 11
# supported, and for the window the DPI awareness that Qt sets.
unpacked="$WINEPREFIX/drive_c/Puntwijzer"
grep -q -- '--type=16' <<< "$(wrestool -l "$unpacked/puntwijzer-check.exe")" || fail "puntwijzer-check.exe has no version"
for exe in Puntwijzer.exe puntwijzer-check.exe; do
  manifest=$(wrestool -x --raw --type=24 "$unpacked/$exe" 2> /dev/null | tr -d '\0')
  grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' <<< "$manifest" ||
    fail "$exe has no manifest that names Windows 10 and 11"
done
manifest=$(wrestool -x --raw --type=24 "$unpacked/Puntwijzer.exe" 2> /dev/null | tr -d '\0')
grep -q '<dpiAwareness[^>]*>PerMonitorV2<' <<< "$manifest" ||
  fail "Puntwijzer.exe's manifest asks for no per-monitor DPI awareness"
summary "Windows: Puntwijzer.exe and puntwijzer-check.exe carry their version and a manifest for Windows 10 and 11 (the window per-monitor DPI aware, v2)"

# The checker in a console window, as a user runs it from a prompt: what
# the console then shows, read back from its screen, is what the Linux
# checker writes, accents and all; findings on standard output, and a file
# not found on standard error.
console="$WINEPREFIX/drive_c/console"
mkdir -p "$console"
cp tests/fixtures/check/windows1252_name.txt "$console/Zoë-ranking.txt"
cp "$build/console_screen.exe" "$console/"
for file in Zoë-ranking.txt Zoë-weg.txt; do
  status=0
  linux_out=$(cd "$console" && "$linux_check" "$file" 2>&1) || status=$?
  expected=$(printf '%s\nexit %s' "$linux_out" "$status")
  rm -f "$console/screen.txt"
  (cd "$console" && timeout 60 wineconsole console_screen.exe 'C:\console\screen.txt' \
    'C:\Puntwijzer\puntwijzer-check.exe' "$file" > "$work/console.log" 2>&1) ||
    fail "the checker did not run in a console window: $(cat "$work/console.log")"
  shown=$(grep -v '^$' "$console/screen.txt" || true)
  [ "$shown" = "$expected" ] || fail "the console window shows \"$shown\", not \"$expected\""
  [ -n "${first_shown:-}" ] || first_shown=$(head -n 1 <<< "$shown")
done
summary "Windows: puntwijzer-check.exe in a console window shows what the Linux checker writes (read back from the console's screen: \"$first_shown\")"

compare() {
  local what=$1 linux=$2 windows=$3 mode=${4:-}
  if ! result=$(python3 scripts/compare-windows.py "$linux" "$windows" $mode); then
    echo "Windows check: the window under Wine differs from the Linux window ($what):" >&2
    echo "$result" >&2
    echo "(pictures: ${linux%.ppm}.png, ${windows%.ppm}.png)" >&2
    exit 1
  fi
  summary "window under Wine as on Linux: $what ($result)"
}

# The example, in a folder whose path holds a non-ASCII letter; Quib clicked.
linux_folder="$work/linux/Zoë/Documents"
windows_folder="$WINEPREFIX/drive_c/users/Zoë/Documents"
mkdir -p "$linux_folder" "$windows_folder"
cp examples/ranking.txt "$linux_folder"/
cp examples/ranking.txt "$windows_folder"/
picture linux "$linux_folder" "$work/quib-linux.ppm" Button2
picture "$program" "$windows_folder" "$work/quib-windows.ppm" Button2
compare 'the example in C:\users\Zoë\Documents, Quib clicked' "$work/quib-linux.ppm" "$work/quib-windows.ppm" chart

# Accented names and label, in Windows-1252 and in UTF-8; "Ranking" clicked.
accented='Ranking\r\nronde \xe9\xe9n\r\nRen\xe9\r\n41\r\nZo\xeb\r\n38\r\nChlo\xe9\r\n35\r\nFran\xe7ois\r\n30\r\n\r\neinde\r\n'
for encoding in windows-1252 utf-8; do
  for side in linux windows; do
    folder="$work/$encoding-$side"
    mkdir -p "$folder"
    printf "$accented" | iconv -f windows-1252 -t "$encoding" > "$folder/ranking.txt"
  done
  mkdir -p "$WINEPREFIX/drive_c/$encoding"
  cp "$work/$encoding-windows/ranking.txt" "$WINEPREFIX/drive_c/$encoding/"
  picture linux "$work/$encoding-linux" "$work/$encoding-linux.ppm" Button1
  picture "$program" "$WINEPREFIX/drive_c/$encoding" "$work/$encoding-windows.ppm" Button1
  compare "accented names in $encoding, the listing" "$work/$encoding-linux.ppm" "$work/$encoding-windows.ppm"
done

# No ranking.txt: the error box, captioned with the program's name, with
# the text that the window tests expect of the Linux box. Its text is read
# as Windows copies a message box's text (Ctrl+C).
mkdir -p "$WINEPREFIX/drive_c/empty"
start "$program" "$WINEPREFIX/drive_c/empty"
id=$(window Puntwijzer) || true
[ -n "$id" ] || fail "no box captioned \"Puntwijzer\" without ranking.txt"
# Ctrl+C until the box takes it (a box just mapped may not take keys yet).
copied() {
  xdotool windowfocus --sync "$id" key ctrl+c 2> /dev/null || true
  sleep 0.2
  xclip -o -selection clipboard -t UTF8_STRING 2> /dev/null | grep -q .
}
wait_for 30 "text copied from the box" copied
box=$(xclip -o -selection clipboard -t UTF8_STRING | tr -d '\r' | grep -v '^-*$' | sed 's/ *$//')
stop_all
expected=$'Puntwijzer\nFile not found.\nOK'
[ "$box" = "$expected" ] || fail "the error box says \"$box\", not \"$expected\""
summary "window under Wine: without ranking.txt the box \"Puntwijzer\" says \"File not found.\""

# The window shows the die as its icon.
start "$program" "$windows_folder"
id=$(window "$window_title") || true
[ -n "$id" ] || fail "no window from $program"
has_icon() { xprop -id "$id" _NET_WM_ICON 2> /dev/null | grep -q 'Icon ('; }
wait_for 30 "icon on the window under Wine" has_icon
stop_all
summary "window under Wine: the icon shows"

# The installer, in another fresh Wine: silent install, start, silent
# uninstall, nothing left.
use_prefix "$work/wine-installer"
wine "$installer" /S
installed="$WINEPREFIX/drive_c/Program Files/Puntwijzer"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Puntwijzer.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Puntwijzer'
[ -f "$installed/Puntwijzer.exe" ] || fail "the installer put no Puntwijzer.exe in Program Files\\Puntwijzer"
[ -f "$shortcut" ] || fail "the installer made no Start-menu shortcut"
# The shortcut's working folder, as a UTF-16 string inside it.
strings -a -e l "$shortcut" | grep -qx '%USERPROFILE%\\Documents' ||
  fail "the shortcut does not start in the Documents folder"
registered=$(wine_output reg query "$key")
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString; do
  grep -q "$value" <<< "$registered" || fail "the Uninstall key has no $value: $registered"
done
documents=$(wine_output cmd /c 'echo %USERPROFILE%')
documents_unix="$(wine_output winepath.exe -u "$documents")/Documents"
mkdir -p "$documents_unix"
cp examples/ranking.txt "$documents_unix"/
start 'C:\Program Files\Puntwijzer\Puntwijzer.exe' "$documents_unix"
id=$(window "$window_title") || true
[ -n "$id" ] || fail "the installed program showed no window"
stop_all
summary "installer under Wine: installs silently, the installed program starts"
wine "C:\\Program Files\\Puntwijzer\\uninstall.exe" /S
# The uninstaller goes on in a copy of itself, which removes the folder
# and, last, the Uninstall key.
gone() { [ ! -e "$installed" ] && ! wine reg query "$key" > /dev/null 2>&1; }
wait_for 60 "removal of $installed and of the Uninstall key" gone
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut"
summary "installer under Wine: the silent uninstall leaves no file, shortcut or registry key"

# An upgrade, in another fresh Wine: the first install into a folder of
# the user's choice, the second without one.
use_prefix "$work/wine-upgrade"
custom='C:\Spellen\Puntwijzer'
custom_unix="$WINEPREFIX/drive_c/Spellen/Puntwijzer"
wine "$installer" /S "/D=$custom"
wine "$installer" /S
[ -f "$custom_unix/Puntwijzer.exe" ] || fail "the first install put no Puntwijzer.exe in $custom"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Puntwijzer" ] || fail "the second install went to Program Files, beside $custom"
location=$(wine_output reg query "$key" /v InstallLocation)
grep -qF "$custom" <<< "$location" || fail "the Uninstall key names another folder: $location"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Puntwijzer.lnk"
strings -a -e l "$shortcut" | grep -qiF "$custom\Puntwijzer.exe" ||
  strings -a "$shortcut" | grep -qiF "$custom\Puntwijzer.exe" || fail "the shortcut does not start $custom\Puntwijzer.exe"
summary "installer under Wine: a second install upgrades the first in its folder ($custom): one folder, one key, one shortcut"

# While Puntwijzer runs from there, nothing changes.
state() { find "$custom_unix" -type f -printf '%P %s %T@\n' | sort; }
before=$(state)
mkdir -p "$work/running"
cp examples/ranking.txt "$work/running/"
start "$custom\Puntwijzer.exe" "$work/running"
id=$(window "$window_title") || true
[ -n "$id" ] || fail "the installed program showed no window"
status=0
wine "$installer" /S || status=$?
[ "$status" = 2 ] || fail "a silent install while Puntwijzer runs ended with status $status, not 2"
status=0
wine "$custom\uninstall.exe" /S "_?=$custom" || status=$?
[ "$status" = 2 ] || fail "a silent uninstall while Puntwijzer runs ended with status $status, not 2"
[ "$(state)" = "$before" ] || fail "a silent install or uninstall while Puntwijzer runs changed its folder"
wine reg query "$key" > /dev/null 2>&1 || fail "a silent uninstall while Puntwijzer runs removed the Uninstall key"
summary "installer under Wine: while Puntwijzer runs, a silent install and a silent uninstall change nothing and end with status 2"

# The wizard says so in a box of its own, and cancelled it changes nothing
# either. (Wine's message boxes give their text to no clipboard: the box is
# kept as a picture.)
(
  status=0
  wine "$custom\\uninstall.exe" "_?=$custom" > "$work/uninstall.log" 2>&1 || status=$?
  echo "$status" > "$work/uninstall.status"
) &
box=$(window "Puntwijzer 1.0-deïnstallatie") || true
[ -n "$box" ] || fail "the uninstaller showed no message while Puntwijzer runs"
import -window root "$work/uninstall-while-running.png"
# Escape, until the box takes it (a box just mapped may not take keys
# yet). Without a window manager, the keys go to the window under the mouse.
deadline=$((SECONDS + 30))
until [ -s "$work/uninstall.status" ]; do
  [ $SECONDS -lt $deadline ] || fail "the uninstaller did not end when cancelled"
  xdotool mousemove --window "$box" 20 10 key Escape 2> /dev/null || true
  timeout 2 bash -c "until [ -s '$work/uninstall.status' ]; do sleep 0.1; done" || true
done
xdotool mousemove 1270 1010
[ "$(cat "$work/uninstall.status")" = 2 ] || fail "the cancelled uninstaller ended with status $(cat "$work/uninstall.status"), not 2"
[ "$(state)" = "$before" ] || fail "the cancelled uninstaller changed the folder"
wine reg query "$key" > /dev/null 2>&1 || fail "the cancelled uninstaller removed the Uninstall key"
stop_all
summary "installer under Wine: while Puntwijzer runs the uninstaller's wizard shows its box (\"Puntwijzer is nog geopend. Sluit het en probeer het opnieuw.\", $build/check/uninstall-while-running.png); cancelled it changes nothing and ends with status 2"
