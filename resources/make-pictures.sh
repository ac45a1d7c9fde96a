#!/usr/bin/env bash
# Makes the program's pictures from their sources here: the background
# photograph (rendered with POV-Ray) and the die icon in every size.
# Needs the Debian packages povray, imagemagick and icoutils. The results are kept in
# the repository, so building the program needs neither.
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert  # ImageMagick's own, not any stand-in earlier on PATH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Background: baseline JFIF JPEG, 700 x 467, YCbCr with the colour sampled
# half as densely across as the brightness (2x1), 72 dots per inch.
povray +Ibackground.pov +O"$work/background.png" +W700 +H467 +A0.2 +FN -D 2>/dev/null
"$convert" "$work/background.png" -strip -interlace none -sampling-factor 2x1 \
  -units PixelsPerInch -density 72 -quality 82 background.jpg

# Icon: the die drawn in die.svg; 32 x 32 in 16 colours for the window,
# and larger sizes for the desktop.
"$convert" -background none -density 384 die.svg -resize 32x32 -colors 16 PNG8:MAINICON.png
for size in 48 64 128 256; do
  "$convert" -background none -density 768 die.svg -resize "${size}x${size}" -depth 8 "icon-${size}.png"
done

# The icon for Windows, one file for every size that Windows asks for
# (needs icoutils): 16 for title bars, 32 and 48 for the desktop, 256 kept
# as PNG inside the file, as Windows expects.
"$convert" -background none -density 192 die.svg -resize 16x16 -depth 8 "$work/icon-16.png"
icotool -c -o Puntwijzer.ico "$work/icon-16.png" MAINICON.png icon-48.png icon-64.png -r icon-256.png
