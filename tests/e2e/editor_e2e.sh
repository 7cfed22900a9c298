#!/usr/bin/env bash
# The glyph editor in the real program under Xvfb, on a copy of DejaVuSans:
# glyph "g" is opened by a double-click in the (maximised) overview, switched to point
# mode by a double-click on empty paper, one point is dragged by real mouse
# events, the drag is undone and redone with the keys, one contour is turned by
# a rotation handle, and the font is saved. fontTools must read exactly the
# coordinates the editor's arithmetic gives, and ots-sanitize must pass.
# Screenshots of the editor are kept.
E2E_BIN=$1
out=$2
. "$(dirname "$0")/lib.sh"
set -e
e2e_start_x
e2e_private_home
e2e_dejavu_copy
geometry() { /usr/bin/python3 "$E2E_HERE/editor_geometry.py" "$@"; }

app_key() {
    e2e_key "$win" "$@"
}
# drag X1 Y1 X2 Y2: a left-button drag in small steps, as a hand makes it.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 k
    xdotool mousemove --sync "$x1" "$y1" mousedown 1
    for k in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync $((x1 + (x2 - x1) * k / 8)) $((y1 + (y2 - y1) * k / 8))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
}

glyph_index=$(/usr/bin/python3 -c "import sys; from fontTools.ttLib import TTFont; print(TTFont(sys.argv[1]).getGlyphID('g'))" "$work/font.ttf")
e2e_launch "$E2E_BIN/quillara" "$work/font.ttf"
win=$(e2e_wait_window "Quillara 2.0" 120) || { echo "main window did not appear"; exit 1; }
e2e_dismiss "Tip of the day" Escape || { echo "the tip of the day did not appear or stay closed"; exit 1; }
xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
sleep 2
# The overview opens small: a double-click on its title bar (just above the
# first cell's caption strip) maximises it, so that "g" is in view.
e2e_screenshot "$out/editor_e2e_overview.png"
read -r grid_left grid_top _ _ < <(/usr/bin/python3 "$E2E_HERE/find_grid.py" "$out/editor_e2e_overview.png")
xdotool mousemove --sync $((grid_left + 150)) $((grid_top - 14)) click --repeat 2 --delay 80 1
sleep 1.5
e2e_screenshot "$out/editor_e2e_overview.png"
read -r cx cy < <(geometry cell "$out/editor_e2e_overview.png" "$glyph_index")
xdotool mousemove --sync "$cx" "$cy" click 1
sleep 0.3
xdotool click --repeat 2 --delay 80 1
sleep 2
e2e_screenshot "$out/editor_e2e_opened.png"
read -r left top width height < <(geometry canvas "$out/editor_e2e_opened.png")
echo "drawing area at $left,$top, $width x $height"

# Point mode: a double-click on paper away from the glyph.
xdotool mousemove --sync $((left + 4)) $((top + 4)) click --repeat 2 --delay 80 1
sleep 0.5
moved=0
read -r px py < <(geometry point "$work/original.ttf" g "$moved" "$width" "$height")
dx=24
dy=17
drag $((left + px)) $((top + py)) $((left + px + dx)) $((top + py + dy))
app_key ctrl+z
sleep 0.5
app_key ctrl+y
sleep 0.5
e2e_screenshot "$out/editor_e2e_moved.png"

# Contour mode again; two clicks in the stroke left of the bowl select the
# outer contour and show its rotation handles (on white paper, outside the
# ink); the top-right one is turned by a quarter of a circle about the
# frame's centre.
xdotool mousemove --sync $((left + 4)) $((top + 4)) click --repeat 2 --delay 80 1
sleep 0.5
read -r contour qx qy < <(geometry ink "$work/original.ttf" g "$width" "$height")
xdotool mousemove --sync $((left + qx)) $((top + qy)) click 1
sleep 0.6
xdotool click 1
sleep 0.6
xdotool mousemove --sync $((left + width - 2)) $((top + height - 2))
sleep 0.5
e2e_screenshot "$out/editor_e2e_handles.png"
read -r fl ft fr fb mx my < <(geometry bars "$out/editor_e2e_handles.png" "$left" "$top" "$width" "$height")
echo "frame $fl,$ft - $fr,$fb about $mx,$my"
hx=$((fr + 2))
hy=$((ft - 2))
rx=$((mx + (my - hy)))
ry=$((my + (hx - mx)))
drag $((left + hx)) $((top + hy)) $((left + rx)) $((top + ry))
e2e_screenshot "$out/editor_e2e.png"

e2e_save "$win" "$work/font.ttf"
geometry check "$work/original.ttf" "$work/font.ttf" g "$width" "$height" "$moved" "$dx" "$dy" \
    "$contour" "$mx" "$my" "$hx" "$hy" "$rx" "$ry"
ots-sanitize "$work/font.ttf" >/dev/null || { echo "ots-sanitize refused the saved font"; exit 1; }
cp "$work/font.ttf" "$out/editor_e2e.ttf"

e2e_quit "$win"
rm -rf "$work"
echo "ok"
