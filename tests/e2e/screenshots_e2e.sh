#!/usr/bin/env bash
# The pictures of the README and the help, taken from the real program at a
# device pixel ratio of 2 so they stay sharp: the main window with a font open
# (its overview beside a glyph editor) and the font overview alone. They are
# written into the output folder; docs/ keeps a copy (see README.md).
bin=$1
out=$2
here=$(dirname "$0")
. "$here/lib.sh"
set -e
export E2E_SCREEN=2560x1600x24 QT_SCALE_FACTOR=2
e2e_start_x
e2e_private_home
work=$(mktemp -d)
source_font=$(find /usr/share/fonts -name LiberationSerif-Regular.ttf | head -n 1)
[ -n "$source_font" ] || source_font=$(find /usr/share/fonts -name DejaVuSerif.ttf | head -n 1)
[ -n "$source_font" ] || { echo "no serif font installed"; exit 1; }
cp "$source_font" "$work/$(basename "$source_font")"
font="$work/$(basename "$source_font")"

"$bin/quillara" "$font" &
E2E_APP_PID=$!
win=$(e2e_wait_window "Quillara 2.0" 120) || { echo "main window did not appear"; exit 1; }
e2e_dismiss "Tip of the day" Escape || { echo "the tip of the day did not appear or stay closed"; exit 1; }
app_key() {
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    xdotool key "$@"
}
# Window > Tile: the only window fills the main window's work area.
app_key alt+w
sleep 0.5
xdotool key t
sleep 2
e2e_screenshot "$out/screenshots_e2e_screen.png"
import -window "$win" "$out/screenshot-overview.png"

# A glyph editor for the tenth glyph (the ampersand of Liberation Serif), then both
# windows side by side.
read -r left top cell_width cell_height < <(/usr/bin/python3 "$here/find_grid.py" "$out/screenshots_e2e_screen.png")
echo "first cell at $left,$top, cells $cell_width x $cell_height"
xdotool mousemove --sync $((left + 9 * cell_width + cell_width / 2)) $((top + cell_height / 2)) \
    click --repeat 2 --delay 80 1
sleep 3
app_key alt+w
sleep 0.5
xdotool key t
sleep 2
import -window "$win" "$out/screenshot-main.png"

for picture in screenshot-overview screenshot-main; do
    size=$(identify -format "%w %h" "$out/$picture.png")
    read -r w h <<<"$size"
    echo "$picture: $w x $h"
    # Twice the logical size of a window that fills most of a 1280 x 800 desktop.
    [ "$w" -ge 1600 ] && [ "$h" -ge 1000 ] || { echo "$picture is not a high-DPI picture"; exit 1; }
    deviation=$(convert "$out/$picture.png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
    awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || { echo "$picture is flat"; exit 1; }
done
cmp -s "$out/screenshot-overview.png" "$out/screenshot-main.png" &&
    { echo "the glyph editor did not open"; exit 1; }
echo "ok"
