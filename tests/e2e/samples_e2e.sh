#!/usr/bin/env bash
# The samples strip in the real program under Xvfb, on a copy of DejaVuSans:
# glyph "o" is opened in the glyph editor, the first sample of the strip at the
# left of the main window is dragged onto the editor's drawing area by real
# mouse events, and the font is saved: the glyph holds its own contours and,
# after them, the sample's contours scaled to the font's units per em. One
# Ctrl+Z takes the whole drop back, and the font saved again holds the glyph
# as it was. Screenshots of the strip and of the drop are kept.
bin=$1
out=$2
here=$(dirname "$0")
. "$here/lib.sh"
set -e
e2e_start_x
e2e_private_home
e2e_dejavu_copy
samples_font="$here/../../resources/builtin/samples.ttf"
samples() { /usr/bin/python3 "$here/samples_geometry.py" "$@"; }
geometry() { /usr/bin/python3 "$here/editor_geometry.py" "$@"; }

answer_questions() {
    while e2e_dismiss "Quillara" Return 4; do
        sleep 0.3
    done
    return 0
}
app_key() {
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    xdotool key "$@"
}
save() {
    local stamp
    stamp=$(stat -c %Y.%s "$work/font.ttf")
    sleep 1.1
    app_key ctrl+s
    answer_questions
    for _ in $(seq 1 200); do
        [ "$(stat -c %Y.%s "$work/font.ttf")" != "$stamp" ] && return 0
        sleep 0.1
    done
    echo "the font was not saved"
    return 1
}

glyph=o
glyph_index=$(/usr/bin/python3 -c "import sys; from fontTools.ttLib import TTFont; print(TTFont(sys.argv[1]).getGlyphID(sys.argv[2]))" "$work/font.ttf" "$glyph")
"$bin/quillara" "$work/font.ttf" &
E2E_APP_PID=$!
win=$(e2e_wait_window "Quillara 2.0" 120) || { echo "main window did not appear"; exit 1; }
e2e_dismiss "Tip of the day" Escape || { echo "the tip of the day did not appear or stay closed"; exit 1; }
xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
sleep 2
# The overview opens small: a double-click on its title bar maximises it.
e2e_screenshot "$out/samples_e2e_strip.png"
read -r grid_left grid_top _ _ < <(/usr/bin/python3 "$here/find_grid.py" "$out/samples_e2e_strip.png")
xdotool mousemove --sync $((grid_left + 150)) $((grid_top - 14)) click --repeat 2 --delay 80 1
sleep 1.5
e2e_screenshot "$out/samples_e2e_overview.png"
read -r cx cy < <(geometry cell "$out/samples_e2e_overview.png" "$glyph_index")
xdotool mousemove --sync "$cx" "$cy" click 1
sleep 0.3
xdotool click --repeat 2 --delay 80 1
sleep 2
e2e_screenshot "$out/samples_e2e_editor.png"
read -r left top width height < <(geometry canvas "$out/samples_e2e_editor.png")
echo "drawing area at $left,$top, $width x $height"
read -r sx sy < <(samples sample "$out/samples_e2e_editor.png")
echo "first sample at $sx,$sy"

# A drag as a hand makes it: press, a few small steps past the drag distance,
# then across to the middle of the drawing area, and release there.
tx=$((left + width / 2))
ty=$((top + height / 2))
xdotool mousemove --sync "$sx" "$sy" mousedown 1
for k in 1 2 3 4 5 6; do
    xdotool mousemove $((sx + k * 3)) $((sy + k * 2))
    sleep 0.1
done
for k in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((sx + 18 + (tx - sx - 18) * k / 10)) $((sy + 12 + (ty - sy - 12) * k / 10))
    sleep 0.1
done
sleep 0.4
xdotool mouseup 1
sleep 1
e2e_screenshot "$out/samples_e2e.png"

save
name=$(samples added "$samples_font" "$work/original.ttf" "$work/font.ttf" "$glyph")
echo "the sample \"$name\" was added to \"$glyph\""
ots-sanitize "$work/font.ttf" >/dev/null || { echo "ots-sanitize refused the saved font"; exit 1; }
cp "$work/font.ttf" "$out/samples_e2e.ttf"

# One undo step takes the whole drop back.
app_key ctrl+z
sleep 0.5
save
samples same "$work/original.ttf" "$work/font.ttf" "$glyph"

xdotool key --window "$win" alt+f
sleep 0.5
xdotool key x
answer_questions
for _ in $(seq 1 300); do
    kill -0 "$E2E_APP_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$E2E_APP_PID" 2>/dev/null; then
    echo "the program did not quit through File > Exit"
    exit 1
fi
wait "$E2E_APP_PID"
status=$?
E2E_APP_PID=
[ "$status" -eq 0 ] || { echo "quillara exited with $status"; exit 1; }
rm -rf "$work"
echo "ok"
