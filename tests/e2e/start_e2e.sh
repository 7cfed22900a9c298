#!/usr/bin/env bash
# Starts the real program under Xvfb, waits for the main window, keeps a
# screenshot, checks the title, then quits through File > Exit.
E2E_BIN=$1
out=$2
. "$(dirname "$0")/lib.sh"
set -e
e2e_start_x
e2e_private_home
e2e_launch "$E2E_BIN/quillara"
win=$(e2e_wait_window "Quillara 2.0" 120) || { echo "main window did not appear"; exit 1; }
title=$(xdotool getwindowname "$win")
[ "$title" = "Quillara 2.0" ] || { echo "unexpected title: $title"; exit 1; }
# A first start shows the tip of the day; Escape closes it.
e2e_dismiss "Tip of the day" Escape || { echo "the tip of the day did not appear or stay closed"; exit 1; }
sleep 1
e2e_screenshot "$out/start_e2e.png"
# File > Exit through the keyboard.
xdotool windowfocus --sync "$win"
e2e_quit "$win"
echo "ok"
