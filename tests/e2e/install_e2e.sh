#!/usr/bin/env bash
# Installs the current build into a temporary prefix (no second build), checks
# the desktop entry and the AppStream data with their validators, and starts the
# installed program under Xvfb: its Tip of the Day must come from the installed
# data folder, whose "qlr.tip" gets a marker line (a run of solid blocks) that no
# other copy of the tips has.
bin=$1
out=$2
build=$(cd "$bin/.." && pwd)
. "$(dirname "$0")/lib.sh"
set -e
prefix=$(mktemp -d)
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }

for f in bin/quillara bin/qlr share/quillara/qlr.tip share/quillara/Samples.smp \
    share/quillara/help/index.html share/quillara/help/getting-started.html \
    share/applications/quillara.desktop share/metainfo/com.tarnwick.Quillara.metainfo.xml \
    share/icons/hicolor/scalable/apps/quillara.svg share/icons/hicolor/48x48/apps/quillara.png \
    share/icons/hicolor/256x256/apps/quillara.png; do
    [ -s "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -d "$prefix/share/quillara/templates" ] || { echo "no templates folder"; exit 1; }
cmp -s "$prefix/share/quillara/Samples.smp" "$(dirname "$0")/../../resources/builtin/samples.ttf" ||
    { echo "Samples.smp is not the samples font"; exit 1; }

desktop="$prefix/share/applications/quillara.desktop"
desktop-file-validate "$desktop" || { echo "desktop-file-validate failed"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/com.tarnwick.Quillara.metainfo.xml" ||
    { echo "appstreamcli validate failed"; exit 1; }
for line in 'Exec=quillara %f' 'Icon=quillara' 'Categories=Graphics;2DGraphics;' \
    'Keywords=font;ttf;glyph;' 'MimeType=font/ttf;'; do
    grep -qxF "$line" "$desktop" || { echo "the desktop entry lacks: $line"; exit 1; }
done

# The first tip shown is the file's second line.
tips="$prefix/share/quillara/qlr.tip"
marker=$(printf '%.0s\xe2\x96\x88' $(seq 1 14))
{ head -n 1 "$tips"; echo "$(for _ in $(seq 1 12); do printf "%s " "$marker"; done)"; tail -n +2 "$tips"; } >"$tips.new"
mv "$tips.new" "$tips"

# Share of dark pixels in a window's picture.
dark_share() {
    import -window "$1" "$2" || return 1
    convert "$2" -colorspace Gray -threshold 50% -format "%[fx:1-mean]" info:
}

e2e_start_x
e2e_private_home
"$prefix/bin/quillara" &
E2E_APP_PID=$!
e2e_wait_window "Quillara 2.0" 120 >/dev/null || { echo "the installed program did not start"; exit 1; }
tip=$(e2e_wait_window "Tip of the day" 60) || { echo "no tip of the day"; exit 1; }
sleep 1
marked=$(dark_share "$tip" "$out/install_e2e_marker.png")
# "&Next tip" shows the following line, ordinary text.
xdotool windowfocus --sync "$tip" 2>/dev/null || true
xdotool key alt+n
sleep 1
plain=$(dark_share "$tip" "$out/install_e2e_plain.png")
echo "dark share with the marker tip $marked, with an ordinary tip $plain"
awk -v m="$marked" -v p="$plain" 'BEGIN { exit !(m > 0.1 && m > 2 * p) }' ||
    { echo "the tip of the installed data folder was not shown"; exit 1; }
rm -rf "$prefix"
echo "ok"
