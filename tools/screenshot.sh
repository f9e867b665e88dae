#!/usr/bin/env bash
# Makes the screenshot that the AppStream metadata and the README show, from the
# real window: Kavelo under Xvfb with openbox as window manager, a size and a word
# typed with xdotool as a user would, then the window with its frame captured.
# tools/screenshot.sh PROGRAM OUTPUT.png   (make screenshot does this with the build)
# Needs the screenshot group of tools/setup-debian.sh.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROGRAM OUTPUT.png" >&2
  exit 2
fi
program=$(realpath "$1")
output=$(realpath -m "$2")

# Under the X server that xvfb-run starts, this script runs again as the session.
if [[ ${KAVELO_SCREENSHOT_SESSION:-} != 1 ]]; then
  KAVELO_SCREENSHOT_SESSION=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait
  rm -rf "$work"
}
trap cleanup EXIT

openbox --startup "touch $work/openbox-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -e $work/openbox-ready ]] && break; sleep 0.1; done
[[ -e $work/openbox-ready ]] || { cat "$work/openbox.log" >&2; exit 1; }

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" >"$work/kavelo.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kavelo -- ' | head -1)
xdotool windowactivate --sync "$window"
xdotool windowsize --sync "$window" 640 420
sleep 0.5

# The focus starts on the font button; Tab reaches the size field, selecting its
# text, and then the input field.
xdotool key --window "$window" --delay 50 Tab
xdotool type --window "$window" --delay 50 20
xdotool key --window "$window" --delay 50 Tab
xdotool type --window "$window" --delay 80 Kavelo
sleep 1

# Without a date or a software name in it, the same window makes the same file.
import -window "$window" -frame -strip -define png:exclude-chunks=date,time "$output"
echo "$output: $(identify -format '%w x %h' "$output")"
