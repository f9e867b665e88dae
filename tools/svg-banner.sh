#!/usr/bin/env bash
# Makes the SVG banner that the README shows, from the real kavelo-banner's output.
# tools/svg-banner.sh PROGRAM OUTPUT.svg
#   e.g. tools/svg-banner.sh build/cli/kavelo-banner app/screenshots/banner.svg
# Needs fonts-dejavu-core, which the run group of tools/setup-debian.sh installs.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROGRAM OUTPUT.svg" >&2
  exit 2
fi

# Written to a temporary file first, so that a failed run leaves the old picture.
temporary=$(mktemp)
trap 'rm -f "$temporary"' EXIT
QT_QPA_PLATFORM=offscreen "$1" -f 'DejaVu Sans Bold' --pixel-size 24 -E svg Kavelo >"$temporary"
install -m 644 "$temporary" "$2"
