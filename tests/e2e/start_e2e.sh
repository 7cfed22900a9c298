#!/usr/bin/env bash
# Starts the real program under Xvfb, waits for the main window, keeps a
# screenshot, checks the title, then quits through File > Exit.
bin=$1
out=$2
. "$(dirname "$0")/lib.sh"
set -e
e2e_start_x
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
"$bin/quillara" &
E2E_APP_PID=$!
win=$(e2e_wait_window "Quillara 2.0" 120) || { echo "main window did not appear"; exit 1; }
title=$(xdotool getwindowname "$win")
[ "$title" = "Quillara 2.0" ] || { echo "unexpected title: $title"; exit 1; }
# A first start shows the tip of the day; Escape closes it.
e2e_dismiss "Tip of the day" Escape || { echo "the tip of the day did not appear or stay closed"; exit 1; }
sleep 1
e2e_screenshot "$out/start_e2e.png"
# File > Exit through the keyboard.
xdotool windowfocus --sync "$win"
xdotool key --window "$win" alt+f
sleep 0.5
xdotool key x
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
echo "ok"
