#!/usr/bin/env bash
# Makes the SVG banners that the README shows, from the real kavelo-banner's output:
# FOLDER/banner.svg in the ink's own black on white, FOLDER/banner-gradient.svg in a
# rainbow on near-black. Each has a background of its own, so that it shows on a
# light page and a dark one alike.
# tools/svg-banner.sh PROGRAM FOLDER
#   e.g. tools/svg-banner.sh build/cli/kavelo-banner app/screenshots
# Needs fonts-dejavu-core, which the run group of tools/setup-debian.sh installs.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROGRAM FOLDER" >&2
  exit 2
fi

# Written to a temporary file first, so that a failed run leaves the old picture.
temporary=$(mktemp)
trap 'rm -f "$temporary"' EXIT
picture() {
  local name=$1
  shift
  QT_QPA_PLATFORM=offscreen "$program" -f 'DejaVu Sans Bold' --pixel-size 24 -E svg "$@" Kavelo >"$temporary"
  install -m 644 "$temporary" "$folder/$name"
}
program=$1
folder=$2
picture banner.svg --background white
picture banner-gradient.svg --gradient rainbow --background '#1e1e1e'
