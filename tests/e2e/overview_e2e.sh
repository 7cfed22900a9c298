#!/usr/bin/env bash
# The real program on a copy of DejaVuSans under Xvfb: the overview shows the
# glyphs (a screenshot is kept), two glyphs are selected with the mouse and
# deleted with the Delete key (every question answered with its default), the
# font is saved, the deletion undone with Ctrl+Z and the font saved again. Both
# saved files must pass ots-sanitize and have the expected glyph count.
E2E_BIN=$1
out=$2
. "$(dirname "$0")/lib.sh"
set -e
e2e_start_x
e2e_private_home
e2e_dejavu_copy

glyph_count() {
    /usr/bin/python3 -c "import sys; from fontTools.ttLib import TTFont; print(TTFont(sys.argv[1])['maxp'].numGlyphs)" "$1"
}
original=$(glyph_count "$work/font.ttf")
e2e_launch "$E2E_BIN/quillara" "$work/font.ttf"
win=$(e2e_wait_window "Quillara 2.0" 120) || { echo "main window did not appear"; exit 1; }
e2e_dismiss "Tip of the day" Escape || { echo "the tip of the day did not appear or stay closed"; exit 1; }
xdotool windowmove "$win" 0 0 windowsize "$win" 1280 800
sleep 2
e2e_screenshot "$out/overview_e2e.png"

read -r left top cell_width cell_height < <(/usr/bin/python3 "$E2E_HERE/find_grid.py" "$out/overview_e2e.png")
echo "first cell at $left,$top, cells $cell_width x $cell_height"
cell_x() { echo $((left + $1 * cell_width + cell_width / 2)); }
cell_y=$((top + cell_height / 2))

# Glyphs 5 and 6 (0-based 4 and 5): a click, then a Ctrl+click.
xdotool mousemove --sync "$(cell_x 4)" "$cell_y" click 1
sleep 0.3
xdotool mousemove --sync "$(cell_x 5)" "$cell_y" keydown ctrl click 1 keyup ctrl
sleep 0.3
e2e_screenshot "$out/overview_e2e_selected.png"
e2e_key "$win" Delete
e2e_answer_questions

e2e_save "$win" "$work/font.ttf"
after_delete=$(glyph_count "$work/font.ttf")
[ "$after_delete" -eq $((original - 2)) ] || { echo "expected $((original - 2)) glyphs, found $after_delete"; exit 1; }
ots-sanitize "$work/font.ttf" >/dev/null || { echo "ots-sanitize refused the font after the deletion"; exit 1; }
cp "$work/font.ttf" "$out/overview_e2e_deleted.ttf"

e2e_key "$win" ctrl+z
e2e_answer_questions
e2e_save "$win" "$work/font.ttf"
after_undo=$(glyph_count "$work/font.ttf")
[ "$after_undo" -eq "$original" ] || { echo "expected $original glyphs after undo, found $after_undo"; exit 1; }
ots-sanitize "$work/font.ttf" >/dev/null || { echo "ots-sanitize refused the font after the undo"; exit 1; }
e2e_screenshot "$out/overview_e2e_undone.png"

# File > Exit. A font whose history can still be undone counts as changed, so
# a save question may come; its default answer saves once more.
e2e_quit "$win"
rm -rf "$work"
echo "ok"
