#!/usr/bin/env bash
# The composite editor in the real program under Xvfb, on a copy of DejaVuSans:
# the composite "Aacute" is opened by a double-click in the overview; the
# editor must be a dialog over the main window (transient for it, and still
# above it after a click on the main window). Its second
# component (the accent) is chosen from the component bar with the arrow key
# and moved by typing into the offset fields, OK keeps it, and the font is
# saved. fontTools must find exactly the typed offsets on the accent, the base
# letter and the other glyphs untouched, and ots-sanitize must pass.
E2E_BIN=$1
out=$2
. "$(dirname "$0")/lib.sh"
set -e
e2e_start_x
e2e_private_home
e2e_dejavu_copy
composite() { /usr/bin/python3 "$E2E_HERE/composite_check.py" "$@"; }

# The glyph, its accent's offsets now and the offsets to type.
read -r index x y < <(composite accent "$work/original.ttf" Aacute 2)
new_x=$((x + 37))
new_y=$((y - 21))
echo "Aacute is glyph $index; accent at $x,$y, to be moved to $new_x,$new_y"

e2e_open_font "$work/font.ttf" "$out/composite_e2e_overview.png"
e2e_double_click_glyph "$index" "$out/composite_e2e_overview.png"
dialog=$(e2e_wait_window ".* Aacute" 30) || { echo "the composite editor did not open"; exit 1; }
sleep 1
# Qt may give a dialog a new native window just after showing it.
dialog=$(e2e_wait_window ".* Aacute" 5)
e2e_screenshot "$out/composite_e2e_opened.png"
transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ -n "$transient" ] && [ $((transient)) -eq "$E2E_MAIN" ] ||
    { echo "the composite editor is not transient for the main window ($transient, main $E2E_MAIN)"; exit 1; }
xprop -id "$dialog" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
    { echo "the composite editor is not a dialog window"; exit 1; }
# A click on the main window beside it leaves the editor above the main window.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --sync $((X > 40 ? X - 20 : X + WIDTH + 20)) $((Y + HEIGHT / 2)) click 1
sleep 0.5
# xwininfo lists the screen's windows from the top down.
stacking() { xwininfo -root -children | grep -n -i "^ *$(printf '%#x' "$1") " | cut -d: -f1; }
main_at=$(stacking "$E2E_MAIN")
dialog_at=$(stacking "$dialog")
[ -n "$main_at" ] && [ -n "$dialog_at" ] && [ "$dialog_at" -lt "$main_at" ] ||
    { echo "the composite editor is not above the main window (stacking $dialog_at, main $main_at)"; exit 1; }

# The focus starts on "Add..."; the component bar is one step back, the
# x offset field three steps on from the bar (past "Add..." and "Delete").
e2e_key "$dialog" shift+Tab
sleep 0.3
xdotool key Down
sleep 0.5
xdotool key Tab Tab Tab
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 60 "$new_x"
xdotool key Tab
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 60 "$new_y"
sleep 0.5
e2e_screenshot "$out/composite_e2e.png"
xdotool key Return
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^.* Aacute\$" >/dev/null 2>&1 || break
    sleep 0.1
done
! xdotool search --onlyvisible --name "^.* Aacute\$" >/dev/null 2>&1 ||
    { echo "the composite editor did not close on Return"; exit 1; }

e2e_save "$E2E_MAIN" "$work/font.ttf"
composite check "$work/original.ttf" "$work/font.ttf" Aacute 2 "$new_x" "$new_y"
ots-sanitize "$work/font.ttf" >/dev/null || { echo "ots-sanitize refused the saved font"; exit 1; }
cp "$work/font.ttf" "$out/composite_e2e.ttf"

e2e_quit "$E2E_MAIN"
rm -rf "$work"
echo "ok"
