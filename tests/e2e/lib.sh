# Helpers for the end-to-end tests: a private X server, waiting for windows,
# screenshots. Sourced by the *_e2e.sh scripts.
set -u
E2E_HERE=$(dirname "${BASH_SOURCE[0]}")

# e2e_start_x: a private X server with one screen of $E2E_SCREEN (default 1280x800x24).
e2e_start_x() {
    # Xvfb picks a free display number itself and reports it on a pipe.
    local fifo tries=0
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x800x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    trap e2e_stop_x EXIT
    read -r -t 20 display <"$fifo" || { echo "Xvfb did not start"; rm -f "$fifo"; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
    export QT_QPA_PLATFORM=xcb
    # The number is reported before the server is sure to take clients; a
    # program started too early fails with "could not connect to display".
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        if ! e2e_alive "$E2E_XVFB_PID"; then
            echo "Xvfb on $DISPLAY ended before it took a connection"
            return 1
        fi
        if [ "$tries" -ge 100 ]; then
            echo "Xvfb on $DISPLAY did not take a connection within 10 seconds"
            return 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
}

# e2e_alive PID: whether the process runs (a child that ended but was not yet
# waited for counts as ended).
e2e_alive() {
    local stat
    # The state letter follows the command's name, which is in parentheses.
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != "Z" ]
}

# e2e_end PID: asks the process to end and waits until it has, killing it when
# it takes more than 10 seconds.
e2e_end() {
    local pid=$1 tries=0
    kill "$pid" 2>/dev/null || return 0
    while e2e_alive "$pid"; do
        [ "$tries" -eq 100 ] && kill -KILL "$pid" 2>/dev/null
        [ "$tries" -ge 150 ] && break
        sleep 0.1
        tries=$((tries + 1))
    done
    wait "$pid" 2>/dev/null || true
    return 0
}

# e2e_launch PROGRAM ARGUMENT...: starts the program under test in the
# background as E2E_APP_PID. It replaces the subshell bash forks for it, so
# that the pid is the program's own: the kill at the end reaches the program,
# not a shell around it that would run this script's exit trap.
e2e_launch() {
    (
        trap - EXIT
        exec "$@"
    ) &
    E2E_APP_PID=$!
}

# e2e_private_home: settings, data and the runtime folder of the program go to
# fresh folders, so a test neither sees nor changes the user's own.
e2e_private_home() {
    export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
}

# e2e_dejavu_copy: sets work (a fresh folder) and source_font (DejaVuSans), and
# puts two copies of the font there: font.ttf to edit and original.ttf to compare.
e2e_dejavu_copy() {
    work=$(mktemp -d)
    source_font=$(find /usr/share/fonts -name DejaVuSans.ttf | head -n 1)
    [ -n "$source_font" ] || { echo "DejaVuSans.ttf is not installed"; return 1; }
    cp "$source_font" "$work/font.ttf"
    cp "$source_font" "$work/original.ttf"
}

e2e_stop_x() {
    # Both are waited for: a server still shutting down when the next test's
    # server takes the same display number removes that display's socket and
    # lock as it goes, and the next program cannot connect.
    [ -n "${E2E_APP_PID:-}" ] && e2e_end "$E2E_APP_PID"
    E2E_APP_PID=
    [ -n "${E2E_XVFB_PID:-}" ] && e2e_end "$E2E_XVFB_PID"
    E2E_XVFB_PID=
    return 0
}

# e2e_wait_window NAME [SECONDS]: prints the window id of the first window whose
# title matches NAME exactly, waiting up to SECONDS (default 60; sanitizer builds start slowly).
e2e_wait_window() {
    local name=$1 limit=${2:-60} waited=0 id
    while [ "$waited" -lt $((limit * 10)) ]; do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    return 1
}

# e2e_screenshot FILE: the whole screen as PNG; fails when the picture is one flat colour.
e2e_screenshot() {
    local file=$1
    import -window root "$file" || return 1
    local deviation
    deviation=$(convert "$file" -colorspace Gray -format "%[fx:standard_deviation]" info:)
    echo "screenshot $file (deviation $deviation)"
    awk -v d="$deviation" 'BEGIN { exit !(d > 0.01) }'
}

# e2e_dismiss NAME KEY [SECONDS]: waits for a window titled NAME and presses KEY
# in it until it is gone. Qt may replace a dialog's native window just after
# showing it, so the key goes to whatever has the focus, and the window is
# looked up again on every try.
e2e_dismiss() {
    local name=$1 key=$2 limit=${3:-60} id tries=0
    # A window may ignore the key until it is ready (a dialog whose default
    # button waits for work of its own): keep trying for about LIMIT seconds.
    local most=$((limit * 3 > 50 ? limit * 3 : 50))
    id=$(e2e_wait_window "$name" "$limit") || return 1
    while [ -n "$id" ] && [ "$tries" -lt "$most" ]; do
        xdotool windowfocus --sync "$id" 2>/dev/null || true
        xdotool key "$key" 2>/dev/null || true
        sleep 0.3
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
        tries=$((tries + 1))
    done
    [ -z "$id" ]
}

# e2e_answer_questions: answers every message box ("Quillara") that shows
# within a few seconds with its default button.
e2e_answer_questions() {
    while e2e_dismiss "Quillara" Return 4; do
        sleep 0.3
    done
    return 0
}

# e2e_key WINDOW KEY...: keys for WINDOW. Without a window manager the keyboard
# focus does not come back to the main window by itself when a dialog closes.
e2e_key() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key "$@"
}

# e2e_answer_once: presses Return in a message box ("Quillara") if one shows
# now; fails when none does.
e2e_answer_once() {
    local id
    id=$(xdotool search --onlyvisible --name "^Quillara\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] || return 1
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
    sleep 0.3
}

# e2e_save WINDOW FILE: Ctrl+S in WINDOW, every question answered with its
# default, and waits until FILE has been written again (the program writes a
# new file and renames it over the old one, so a changed file is complete).
e2e_save() {
    local window=$1 file=$2 before
    before=$(stat -c %Y.%s "$file")
    sleep 1.1 # a second later, so the modification time moves on
    e2e_key "$window" ctrl+s
    for _ in $(seq 1 300); do
        if [ "$(stat -c %Y.%s "$file")" != "$before" ]; then
            # A note after the save would take the next keys.
            sleep 0.5
            while e2e_answer_once; do :; done
            return 0
        fi
        e2e_answer_once || sleep 0.1
    done
    echo "the font was not saved"
    return 1
}

# e2e_quit WINDOW: File > Exit (a save question is answered with its default);
# fails unless the program ($E2E_APP_PID) ends with status 0.
e2e_quit() {
    local window=$1 status
    xdotool key --window "$window" alt+f
    sleep 0.5
    xdotool key x
    for _ in $(seq 1 600); do
        e2e_alive "$E2E_APP_PID" || break
        e2e_answer_once || sleep 0.1
    done
    if e2e_alive "$E2E_APP_PID"; then
        echo "the program did not quit through File > Exit"
        return 1
    fi
    status=0
    wait "$E2E_APP_PID" || status=$?
    E2E_APP_PID=
    [ "$status" -eq 0 ] || { echo "quillara exited with $status"; return 1; }
}

# e2e_open_font FONT: starts the program on FONT, closes the tip of the day,
# puts the main window at the screen's corner and maximises the overview.
# Sets E2E_APP_PID and E2E_MAIN (the main window). SHOT is a scratch screenshot.
e2e_open_font() {
    local font=$1 shot=$2 grid_left grid_top
    e2e_launch "$E2E_BIN/quillara" "$font"
    E2E_MAIN=$(e2e_wait_window "Quillara 2.0" 120) || { echo "main window did not appear"; return 1; }
    e2e_dismiss "Tip of the day" Escape || { echo "the tip of the day did not appear or stay closed"; return 1; }
    xdotool windowmove "$E2E_MAIN" 0 0 windowsize "$E2E_MAIN" 1280 800
    sleep 2
    # The overview opens small: a double-click on its title bar (just above
    # the first cell's caption strip) maximises it.
    e2e_screenshot "$shot" >/dev/null || return 1
    read -r grid_left grid_top _ _ < <(/usr/bin/python3 "$E2E_HERE/find_grid.py" "$shot")
    [ -n "$grid_top" ] || return 1
    xdotool mousemove --sync $((grid_left + 150)) $((grid_top - 14)) click --repeat 2 --delay 80 1
    sleep 1.5
}

# e2e_double_click_glyph INDEX SHOT: a double-click on overview cell INDEX
# (0-based glyph order), found on a fresh screenshot SHOT.
e2e_double_click_glyph() {
    local index=$1 shot=$2 cx cy
    e2e_screenshot "$shot" >/dev/null || return 1
    read -r cx cy < <(/usr/bin/python3 "$E2E_HERE/editor_geometry.py" cell "$shot" "$index")
    [ -n "$cy" ] || return 1
    xdotool mousemove --sync "$cx" "$cy" click 1
    sleep 0.3
    xdotool click --repeat 2 --delay 80 1
}
