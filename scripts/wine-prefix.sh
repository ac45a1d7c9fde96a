#!/usr/bin/env bash
# Makes a fresh Wine prefix that shows fonts as a Windows 10 or 11 machine
# does: Arial, Times New Roman and Courier New, and Microsoft Sans Serif
# (the scalable "MS Sans Serif"), each served by the Liberation font with its
# metrics, and Wine's own fonts (Tahoma, the bitmap "MS Sans Serif", the
# symbol fonts) in C:\windows\Fonts, where Windows keeps its fonts.
# Usage: wine-prefix.sh DIR   (DIR is removed first)
# Quiet: no Mono or Gecko is asked for.
set -euo pipefail
prefix=$1
export WINEPREFIX
WINEPREFIX=$(realpath -m "$prefix")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
wine wineboot --init > /dev/null 2>&1
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
# Wine's own fonts, less its outline "MS Sans Serif", which Windows does not have.
find /usr/share/wine/fonts -maxdepth 1 -type f ! -name ms_sans_serif.ttf -exec cp {} "$fonts"/ \;
cp /usr/share/fonts/truetype/liberation2/Liberation{Sans,Serif,Mono}-*.ttf "$fonts"/
reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Microsoft Sans Serif"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
REG
wine regedit "$reg"
wineserver -w
