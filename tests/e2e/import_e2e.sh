#!/usr/bin/env bash
# The image import in the real program under Xvfb, on a copy of DejaVuSans: an
# editor is opened on "g", Contours > Import Image... loads a picture of a "g"
# (rendered here by ImageMagick) through the source view's double-click and the
# open dialog, and Generate traces it. The saved glyph must keep its own
# contours and gain the traced letter's two (outline and counter); one undo
# must give back the glyph exactly as it was, one redo the traced one again;
# every saved font must pass ots-sanitize.
E2E_BIN=$1
out=$2
. "$(dirname "$0")/lib.sh"
set -e
e2e_start_x
e2e_private_home
e2e_dejavu_copy
outline() { /usr/bin/python3 "$E2E_HERE/outline_check.py" "$@"; }
convert -background white -fill black -font "$source_font" -pointsize 300 label:g \
    -bordercolor white -border 20 "$work/g.png"

# save_as NAME: saves the font and keeps a copy as NAME.ttf, which must pass ots-sanitize.
save_as() {
    e2e_save "$E2E_MAIN" "$work/font.ttf"
    cp "$work/font.ttf" "$work/$1.ttf"
    ots-sanitize "$work/$1.ttf" >/dev/null || { echo "ots-sanitize refused the font saved $1"; exit 1; }
}
# no_dialogs: waits until neither the import dialog nor the tracer's progress
# shows for a whole second (the progress shows once the import dialog is gone).
no_dialogs() {
    local quiet=0
    for _ in $(seq 1 600); do
        if xdotool search --onlyvisible --name "^(Import Image|Generate Contours)\$" >/dev/null 2>&1; then
            quiet=0
        else
            quiet=$((quiet + 1))
            [ "$quiet" -ge 10 ] && return 0
        fi
        sleep 0.1
    done
    echo "the import did not end"
    return 1
}

index=$(/usr/bin/python3 -c "import sys; from fontTools.ttLib import TTFont; print(TTFont(sys.argv[1]).getGlyphID('g'))" "$work/font.ttf")
e2e_open_font "$work/font.ttf" "$out/import_e2e_overview.png"
e2e_double_click_glyph "$index" "$out/import_e2e_overview.png"
sleep 2
e2e_key "$E2E_MAIN" alt+c
sleep 0.5
xdotool key i
dialog=$(e2e_wait_window "Import Image" 30) || { echo "Contours > Import Image... did not open the dialog"; exit 1; }
sleep 1
# Qt may give a dialog a new native window just after showing it.
dialog=$(e2e_wait_window "Import Image" 5)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# A double-click on the source view (the left one, under the page tabs) loads.
xdotool mousemove --sync $((X + WIDTH / 4)) $((Y + HEIGHT * 2 / 5)) click --repeat 2 --delay 80 1
e2e_wait_window "Open Image" 30 >/dev/null || { echo "the double-click on the source view did not offer to load"; exit 1; }
sleep 1
xdotool type --delay 20 "$work/g.png"
xdotool key Return
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^Open Image\$" >/dev/null 2>&1 || break
    sleep 0.1
done
sleep 1
e2e_screenshot "$out/import_e2e_dialog.png"
# Generate is the default button once a preview is made: Return until the dialog goes.
e2e_dismiss "Import Image" Return 90 || { echo "Generate did not close the import dialog"; exit 1; }
no_dialogs
e2e_screenshot "$out/import_e2e.png"

save_as generated
outline added "$work/original.ttf" "$work/generated.ttf" g 2
e2e_key "$E2E_MAIN" ctrl+z
sleep 0.5
save_as undone
outline same "$work/original.ttf" "$work/undone.ttf" g
e2e_key "$E2E_MAIN" ctrl+y
sleep 0.5
save_as redone
outline same "$work/generated.ttf" "$work/redone.ttf" g
cp "$work/generated.ttf" "$out/import_e2e.ttf"

e2e_quit "$E2E_MAIN"
rm -rf "$work"
echo "ok"
