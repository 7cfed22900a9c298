# Helpers for the end-to-end tests: a private X server, waiting for windows,
# screenshots. Sourced by the *_e2e.sh scripts.
set -u

# e2e_start_x: a private X server with one screen of $E2E_SCREEN (default 1280x800x24).
e2e_start_x() {
    # Xvfb picks a free display number itself and reports it on a pipe.
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x800x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    read -r -t 20 display <"$fifo" || { echo "Xvfb did not start"; rm -f "$fifo"; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
    export QT_QPA_PLATFORM=xcb
    trap e2e_stop_x EXIT
}

e2e_stop_x() {
    [ -n "${E2E_APP_PID:-}" ] && kill "$E2E_APP_PID" 2>/dev/null
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null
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
    id=$(e2e_wait_window "$name" "$limit") || return 1
    while [ -n "$id" ] && [ "$tries" -lt 50 ]; do
        xdotool windowfocus --sync "$id" 2>/dev/null || true
        xdotool key "$key" 2>/dev/null || true
        sleep 0.3
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1)
        tries=$((tries + 1))
    done
    [ -z "$id" ]
}
